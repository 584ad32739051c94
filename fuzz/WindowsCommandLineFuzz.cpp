// The Windows switches as the host reads them: the mode letter of the
// first argument and window numbers in decimal.

#include "fuzz/FuzzInput.h"
#include "host/CommandLine.h"

#include <algorithm>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace Tarvex;
    const std::vector<std::string> arguments = Fuzz::ArgumentsOf(data, size);
    if (!arguments.empty()) {
        const std::string letter = ModeLetterOf(arguments[0]);
        Fuzz::Check(letter.size() == (arguments[0].size() < 2 ? 0u : 1u), "a mode letter is one character");
        Fuzz::Check(letter.empty() || letter[0] < 'a' || letter[0] > 'z', "a mode letter is upper-cased");
    }
    for (const std::string& argument : arguments) {
        const std::optional<std::int32_t> number = ReadDecimal(argument);
        if (!number)
            continue;
        // Only an optional sign and decimal digits read as a number, and
        // they give back the number read.
        std::string_view digits = argument;
        const bool negative = digits.starts_with('-');
        if (negative || digits.starts_with('+'))
            digits.remove_prefix(1);
        Fuzz::Check(!digits.empty() && digits.find_first_not_of("0123456789") == std::string_view::npos,
            "a number is a sign and digits");
        std::int64_t value = 0;
        for (const char digit : digits)
            value = std::min<std::int64_t>(value * 10 + (digit - '0'), std::int64_t { 1 } << 40);
        Fuzz::Check((negative ? -value : value) == *number, "the number is what its digits say");
    }
    return 0;
}
