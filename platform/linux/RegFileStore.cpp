/*
 * Loads a registry store from its text file once at construction and writes the whole store back
 * when committed. The constructor runs Load, which either fills the store through ParseRegFile or
 * marks the file unreadable and picks a name to move it to. Commit acts on that state: it does
 * nothing while loading, moves an unreadable file aside first, and then saves in full. A failed
 * commit returns false and leaves its reason in m_failure.
 */
#include "platform/linux/RegFileStore.h"

#include "platform/core/posix/FileDescriptor.h"
#include "platform/linux/SaveFolderLock.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

#include <pwd.h>
#include <unistd.h>

namespace Tarvex {

namespace {

// A file that is removed when it goes, unless it was kept.
class TTemporaryFile {
public:
    explicit TTemporaryFile(std::filesystem::path path)
        : m_path(std::move(path))
    {
    }
    TTemporaryFile(const TTemporaryFile&) = delete;
    TTemporaryFile& operator=(const TTemporaryFile&) = delete;
    ~TTemporaryFile()
    {
        if (!m_path.empty())
            ::unlink(m_path.c_str());
    }
    void Keep() { m_path.clear(); }

private:
    std::filesystem::path m_path;
};

// write may take only part of the data, so the rest is offered again until nothing is left; a call
// interrupted by a signal is repeated. On false, errno still holds the reason for the caller.
bool WriteAll(int fd, std::string_view data)
{
    while (!data.empty()) {
        const ssize_t written = ::write(fd, data.data(), data.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// Tries registry.reg.bad first, then registry.reg.bad.1, registry.reg.bad.2 and so on, so files
// set aside earlier keep their names.
std::filesystem::path FreeAsideName(const std::filesystem::path& file)
{
    std::error_code error;
    std::filesystem::path aside = file;
    aside += ".bad";
    // A name that cannot even be looked up ends the search: moving the file
    // there fails, and with it the write, rather than the search going on.
    for (int number = 1; std::filesystem::exists(aside, error) && !error; ++number) {
        aside = file;
        aside += ".bad." + std::to_string(number);
    }
    return aside;
}

} // namespace

TRegFileStore::TRegFileStore(std::filesystem::path file, std::ostream& errors)
    : m_file(std::move(file))
    , m_errors(errors)
{
    Load();
    // Until here Commit returns at once, so filling the store cannot write a half-read file back
    // over itself.
    m_loading = false;
}

std::filesystem::path TRegFileStore::DefaultPath()
{
    const std::filesystem::path inConfig = std::filesystem::path("tarvex") / "registry.reg";
    // A relative XDG_CONFIG_HOME is ignored, as the XDG base directory rules ask.
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && config[0] == '/')
        return config / inConfig;
    std::filesystem::path home;
    if (const char* variable = std::getenv("HOME"); variable && variable[0] != '\0')
        home = variable;
    else if (const passwd* user = ::getpwuid(::getuid()); user && user->pw_dir)
        home = user->pw_dir;
    return home / ".config" / inConfig;
}

void TRegFileStore::Load()
{
    std::error_code error;
    const auto status = std::filesystem::status(m_file, error);
    // Checked before error, which may be set for a missing file too: having no file yet is a
    // normal start with an empty store, not a problem to report.
    if (status.type() == std::filesystem::file_type::not_found)
        return;

    std::string problem;
    std::string text;
    if (error) {
        problem = error.message();
    } else if (status.type() != std::filesystem::file_type::regular) {
        problem = "not a regular file";
    } else {
        std::ifstream in(m_file, std::ios::binary);
        if (in)
            text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        if (!in.is_open() || in.bad())
            problem = std::strerror(errno);
    }
    if (problem.empty() && ParseRegFile(text, *this, problem))
        return;

    Clear();
    m_unreadable = true;
    m_aside = FreeAsideName(m_file);
    m_errors << "tarvex: cannot read settings file " << m_file.string() << ": " << problem
             << "; using defaults, the file will be kept as " << m_aside.string() << '\n';
}

bool TRegFileStore::Commit()
{
    if (m_loading)
        return true;
    if (m_unreadable) {
        if (!MoveAside())
            return false;
        // Cleared only once the move has worked; after a failed move the next Commit tries again
        // instead of overwriting the file.
        m_unreadable = false;
    }
    return Save();
}

bool TRegFileStore::MoveAside()
{
    std::error_code error;
    // A file that has gone since loading needs no move; a failed lookup stops the save, since the
    // file may still be there.
    if (!std::filesystem::exists(m_file, error)) {
        return !error || SaveFailed(error.message());
    }
    // The name given in the message may have been taken since.
    if (std::filesystem::exists(m_aside, error) || error)
        m_aside = FreeAsideName(m_file);
    std::filesystem::rename(m_file, m_aside, error);
    if (error)
        m_failure = "Cannot move unreadable settings file " + m_file.string() + " to " + m_aside.string() + ": "
            + error.message();
    return !error;
}

bool TRegFileStore::Save()
{
    const std::string text = FormatRegFile(*this);

    std::error_code error;
    if (m_file.has_parent_path()) {
        std::filesystem::create_directories(m_file.parent_path(), error);
        if (error)
            return SaveFailed(error.message());
    }

    // Declared before temporary and so destroyed after it: the lock covers the temporary file from
    // its creation to its rename or removal.
    const TSaveFolderLock folderLock(m_file);
    // mkstemp writes the real name into pattern in place. The file sits beside m_file so that the
    // rename stays within one folder, and its suffix has the form TSaveFolderLock looks for when
    // cleaning up.
    std::string pattern = m_file.string() + ".tmp.XXXXXX";
    TFileDescriptor file(::mkstemp(pattern.data()));
    if (!file)
        return SaveFailed(std::strerror(errno));
    TTemporaryFile temporary(pattern);
    // fsync before the rename: otherwise a crash can leave the new name
    // pointing at a file whose data never reached the disk.
    if (!WriteAll(file.get(), text) || ::fsync(file.get()) != 0 || ::close(file.release()) != 0)
        return SaveFailed(std::strerror(errno));
    if (::rename(pattern.c_str(), m_file.c_str()) != 0)
        return SaveFailed(std::strerror(errno));
    temporary.Keep();
    return true;
}

bool TRegFileStore::SaveFailed(const std::string& reason)
{
    m_failure = "Cannot save settings file " + m_file.string() + ": " + reason;
    return false;
}

} // namespace Tarvex
