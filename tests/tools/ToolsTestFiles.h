/*
 * Gives tests a scratch directory and whole-file reading and writing in binary. The directory
 * lives as long as its TTempDir object, so paths taken from it are of use only while that object
 * exists.
 */
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

namespace Tarvex::Testing {

// A fresh directory for one test's files, removed with everything in it.
class TTempDir {
public:
    TTempDir()
    {
        // mkdtemp replaces the six X characters in place, so the string must be writable, and
        // afterwards it holds the real path.
        std::string pattern = (std::filesystem::temp_directory_path() / "tarvex-tools-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            throw std::system_error(errno, std::generic_category(), "mkdtemp");
        m_path = pattern;
    }
    TTempDir(const TTempDir&) = delete;
    TTempDir& operator=(const TTempDir&) = delete;
    ~TTempDir()
    {
        std::error_code ignored;
        // A test may have taken away its own rights to the directory, which would stop the
        // removal. Errors are ignored, since a destructor must not throw.
        std::filesystem::permissions(
            m_path, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ignored);
        std::filesystem::remove_all(m_path, ignored);
    }

    const std::filesystem::path& Path() const { return m_path; }
    std::filesystem::path operator/(const std::string& name) const { return m_path / name; }

private:
    std::filesystem::path m_path;
};

// A file that cannot be opened reads as an empty string, the same as an empty file.
inline std::string ReadBytes(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
}

inline void WriteBytes(const std::filesystem::path& file, const std::string& bytes)
{
    // The stream is a temporary, so the file is flushed and closed at the end of this statement
    // and can be read at once.
    std::ofstream(file, std::ios::binary) << bytes;
}

} // namespace Tarvex::Testing
