/*
 * Holds a folder lock around one save and clears out leftovers. The constructor opens the folder,
 * tries for the exclusive lock without waiting, cleans up if it got it, and then asks for a shared
 * lock, to be held as long as m_folder stays open.
 */
#include "platform/linux/SaveFolderLock.h"

#include <cerrno>
#include <string>
#include <string_view>

#include <fcntl.h>
#include <sys/file.h>

namespace Tarvex {

namespace {

constexpr std::string_view TemporaryMark = ".tmp.";
constexpr std::size_t TemporaryTail = 6; // mkstemp's XXXXXX

bool Lock(int fd, int operation)
{
    while (::flock(fd, operation) != 0)
        if (errno != EINTR)
            return false;
    return true;
}

} // namespace

TSaveFolderLock::TSaveFolderLock(const std::filesystem::path& file)
    : m_folder(::open(file.has_parent_path() ? file.parent_path().c_str() : ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC))
{
    if (!m_folder)
        return;
    // Converting the lock to shared may let it go for a moment; no
    // temporary file of this save exists yet then.
    if (Lock(m_folder.get(), LOCK_EX | LOCK_NB))
        RemoveLeftTemporaries(file);
    Lock(m_folder.get(), LOCK_SH);
}

void TSaveFolderLock::RemoveLeftTemporaries(const std::filesystem::path& file) const
{
    const std::string prefix = file.filename().string() + std::string(TemporaryMark);
    std::error_code error;
    for (std::filesystem::directory_iterator entry(file.parent_path().empty() ? "." : file.parent_path(), error), end;
         !error && entry != end; entry.increment(error)) {
        const std::string name = entry->path().filename().string();
        // For registry.reg a match is registry.reg.tmp. plus six characters, 23 in all; files with
        // other names are left alone.
        if (name.size() != prefix.size() + TemporaryTail || !name.starts_with(prefix))
            continue;
        std::error_code ignored;
        // symlink_status does not follow links, so a link with a matching name stays.
        if (entry->symlink_status(ignored).type() == std::filesystem::file_type::regular)
            std::filesystem::remove(entry->path(), ignored);
    }
}

} // namespace Tarvex
