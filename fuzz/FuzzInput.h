#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

// What every fuzz target shares: the input as text or as a command line,
// and a check that stops the run when a property does not hold.
namespace Tarvex::Fuzz {

inline std::string_view TextOf(const std::uint8_t* data, std::size_t size)
{
    return { reinterpret_cast<const char*>(data), size };
}

// The input as the arguments after the program name, split on NUL bytes as
// the system hands them over; an empty input is an empty command line.
inline std::vector<std::string> ArgumentsOf(const std::uint8_t* data, std::size_t size)
{
    std::vector<std::string> arguments;
    const std::string_view text = TextOf(data, size);
    for (std::size_t from = 0; from < text.size();) {
        std::size_t end = text.find('\0', from);
        if (end == std::string_view::npos)
            end = text.size();
        arguments.emplace_back(text.substr(from, end - from));
        from = end + 1;
    }
    return arguments;
}

// A broken property is a finding like a crash: abort, so that the fuzzer
// keeps the input and the replay test fails.
inline void Check(bool holds, const char* property)
{
    if (holds)
        return;
    std::fprintf(stderr, "fuzz check failed: %s\n", property);
    std::abort();
}

} // namespace Tarvex::Fuzz
