#pragma once

#include "platform/core/posix/FileDescriptor.h"

#include <filesystem>

namespace Tarvex {

// A shared hold on the folder of a file for the length of one save into it
// (an flock of the folder itself, which the system lets go when the process
// dies). A save that finds no other save running holds the folder alone for
// a moment first and removes the temporary files that killed saves left
// ("NAME.tmp." and six characters): none of them can still be renamed into
// place. When the folder cannot be locked, the save goes on unlocked and
// nothing is removed.
class TSaveFolderLock {
public:
    explicit TSaveFolderLock(const std::filesystem::path& file);

private:
    void RemoveLeftTemporaries(const std::filesystem::path& file) const;

    TFileDescriptor m_folder;
};

} // namespace Tarvex
