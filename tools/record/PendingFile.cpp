#include "tools/record/PendingFile.h"

#include "tools/record/RecordError.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <string>
#include <system_error>
#include <unistd.h>

namespace Tarvex {

namespace {

std::filesystem::path TempPathFor(const std::filesystem::path& target)
{
    // Hidden, and named by process so two recorders never share one.
    std::string name = "." + target.filename().string() + "." + std::to_string(::getpid()) + ".tmp";
    return target.parent_path() / name;
}

} // namespace

TPendingFile::TPendingFile(std::filesystem::path target)
    : m_target(std::move(target))
    , m_temp(TempPathFor(m_target))
{
    if (m_target.filename().empty())
        throw ERecordError(TExitCode::FileError, "cannot write '" + m_target.string() + "': not a file name");
    std::ofstream probe(m_temp, std::ios::binary | std::ios::trunc);
    if (!probe)
        throw ERecordError(TExitCode::FileError, "cannot write '" + m_target.string() + "': " + std::strerror(errno));
}

TPendingFile::~TPendingFile()
{
    if (!m_committed) {
        std::error_code ignored;
        std::filesystem::remove(m_temp, ignored);
    }
}

void TPendingFile::Commit()
{
    std::error_code error;
    std::filesystem::rename(m_temp, m_target, error);
    if (error)
        throw ERecordError(TExitCode::FileError, "cannot write '" + m_target.string() + "': " + error.message());
    m_committed = true;
}

} // namespace Tarvex
