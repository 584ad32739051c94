#pragma once

#include <stdexcept>
#include <string>

namespace Tarvex {

// Exit codes of tarvex-record, as its --help lists them.
enum class TExitCode : int {
    Success = 0,
    BadArguments = 1,
    FileError = 2,
    Failed = 3,
};

// A failure the recorder reports in one line and ends with.
class ERecordError : public std::runtime_error {
public:
    ERecordError(TExitCode code, const std::string& message)
        : std::runtime_error(message)
        , m_code(code)
    {
    }

    TExitCode Code() const { return m_code; }

private:
    TExitCode m_code;
};

} // namespace Tarvex
