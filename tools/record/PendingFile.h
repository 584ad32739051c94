#pragma once

#include <filesystem>

namespace Tarvex {

// An output file written under a temporary name next to its target and
// renamed into place by Commit, so that a run that fails or is cut short
// leaves no half-written file. The temporary file is made at once, which
// finds an unwritable target before any frame is rendered; it is removed
// again unless Commit ran.
class TPendingFile {
public:
    explicit TPendingFile(std::filesystem::path target);
    TPendingFile(const TPendingFile&) = delete;
    TPendingFile& operator=(const TPendingFile&) = delete;
    ~TPendingFile();

    const std::filesystem::path& Target() const { return m_target; }
    const std::filesystem::path& TempPath() const { return m_temp; }

    void Commit();

private:
    std::filesystem::path m_target;
    std::filesystem::path m_temp;
    bool m_committed { false };
};

} // namespace Tarvex
