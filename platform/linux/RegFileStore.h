#pragma once

#include "platform/core/MemoryRegistryStore.h"

#include <filesystem>
#include <ostream>
#include <string>
#include <string_view>

namespace Tarvex {

// The current user's registry as a .reg text file ("Windows Registry
// Editor Version 5.00"), so settings move between systems. Read once when
// made; written atomically (temporary file, then rename) after every
// change, or once at the end of a batch of changes. A later save removes
// the temporary files of saves that were killed. A file that cannot be
// parsed reads as empty, is reported on the error stream in one line, and
// is moved aside before the first write, so it is never overwritten unread.
class TRegFileStore final : public TMemoryRegistryStore {
public:
    TRegFileStore(std::filesystem::path file, std::ostream& errors);

    // $XDG_CONFIG_HOME/tarvex/registry.reg, or ~/.config/tarvex/registry.reg.
    static std::filesystem::path DefaultPath();

    const std::filesystem::path& File() const { return m_file; }

    bool Commit() override;
    // "Cannot save settings file PATH: " and the system's reason.
    std::string CommitFailure() const override { return m_failure; }

private:
    void Load();
    bool MoveAside();
    bool Save();
    // Keeps the reason for CommitFailure; always false.
    bool SaveFailed(const std::string& reason);

    std::filesystem::path m_file;
    std::ostream& m_errors;
    bool m_loading { true }; // filling the store from the file is no change to save
    bool m_unreadable { false };
    std::filesystem::path m_aside; // where an unreadable file goes
    std::string m_failure; // why the last save failed
};

// The .reg text of a store, and a store from .reg text; Parse returns false
// (and leaves the store empty) on text it cannot read, with the line in the
// error. Format writes the 8-bit "Windows Registry Editor Version 5.00"
// form (with a comment that keeps it from reading as UTF-8 when its bytes
// happen to be UTF-8); Parse also reads the registry editor's Unicode
// export (UTF-16LE) and files that are UTF-8 throughout, whose text becomes
// bytes of the code page, and REGEDIT4 files. It applies key and value
// removals ("[-KEY]", "name"=-) to the store, and passes over the keys of
// other roots with their values.
std::string FormatRegFile(const TMemoryRegistryStore& store);
bool ParseRegFile(std::string_view text, TMemoryRegistryStore& store, std::string& error);

} // namespace Tarvex
