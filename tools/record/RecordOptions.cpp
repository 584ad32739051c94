#include "tools/record/RecordOptions.h"

#include "platform/core/AsciiText.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <limits>

namespace Tarvex {

namespace {

template <typename TNumber> std::optional<TNumber> ParseNumber(std::string_view text)
{
    TNumber value {};
    const char* end = text.data() + text.size();
    auto [rest, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc {} || rest != end)
        return std::nullopt;
    return value;
}

std::string InRange(std::string_view option, std::string_view text, int low, int high, int& into)
{
    std::optional<int> value = ParseNumber<int>(text);
    if (!value)
        return std::string(option) + " needs a whole number, not '" + std::string(text) + "'";
    if (*value < low || *value > high)
        return std::string(option) + " must be between " + std::to_string(low) + " and " + std::to_string(high);
    into = *value;
    return {};
}

struct TOptionSpec {
    std::string_view Name;
    // Stores the value; returns why it is unusable, or empty.
    std::string (*Apply)(std::string_view value, TRecordOptions& options);
};

constexpr std::array<TOptionSpec, 7> OptionTable { {
    { "--width",
        [](std::string_view v, TRecordOptions& o) {
            return InRange("--width", v, 1, TRecordOptions::MaxSide, o.Width);
        } },
    { "--height",
        [](std::string_view v, TRecordOptions& o) {
            return InRange("--height", v, 1, TRecordOptions::MaxSide, o.Height);
        } },
    { "--frames",
        [](std::string_view v, TRecordOptions& o) {
            return InRange("--frames", v, 1, std::numeric_limits<int>::max(), o.Frames);
        } },
    { "--seed",
        [](std::string_view v, TRecordOptions& o) -> std::string {
            o.Seed = ParseNumber<std::uint64_t>(v);
            if (!o.Seed)
                return "--seed needs a whole number from 0 to 18446744073709551615, not '" + std::string(v) + "'";
            return {};
        } },
    { "--settings",
        [](std::string_view v, TRecordOptions& o) {
            o.Settings = std::filesystem::path(v);
            return std::string {};
        } },
    { "--png",
        [](std::string_view v, TRecordOptions& o) {
            o.Png = std::filesystem::path(v);
            return std::string {};
        } },
    { "--anim",
        [](std::string_view v, TRecordOptions& o) -> std::string {
            o.Anim = std::filesystem::path(v);
            o.AnimFormat = AnimFormatOf(*o.Anim);
            if (o.AnimFormat == TAnimFormat::afNone)
                return "--anim writes .gif or .webp files, not '" + std::string(v) + "'";
            return {};
        } },
} };

} // namespace

TAnimFormat AnimFormatOf(const std::filesystem::path& file)
{
    const std::string extension = AsciiLowered(file.extension().string());
    if (extension == ".gif")
        return TAnimFormat::afGif;
    if (extension == ".webp")
        return TAnimFormat::afWebp;
    return TAnimFormat::afNone;
}

TParsedOptions ParseRecordOptions(std::span<const std::string_view> args)
{
    TParsedOptions result;
    if (std::find_if(args.begin(), args.end(), [](std::string_view a) { return a == "--help" || a == "-h"; })
        != args.end()) {
        result.Options.Help = true;
        return result;
    }

    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string_view arg = args[i];
        // --name=value is the same as --name value; it is also the way to
        // give a value that itself starts with "--".
        std::optional<std::string_view> inlineValue;
        if (std::size_t eq = arg.find('='); arg.starts_with("--") && eq != std::string_view::npos) {
            inlineValue = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
        }
        auto entry =
            std::find_if(OptionTable.begin(), OptionTable.end(), [&](const TOptionSpec& s) { return s.Name == arg; });
        if (entry == OptionTable.end()) {
            result.Error = "unknown option '" + std::string(args[i]) + "' (see --help)";
            return result;
        }
        std::string_view value;
        if (inlineValue) {
            value = *inlineValue;
        } else if (i + 1 < args.size() && !args[i + 1].starts_with("--")) {
            value = args[++i];
        } else {
            result.Error = std::string(arg) + " needs a value";
            return result;
        }
        result.Error = entry->Apply(value, result.Options);
        if (!result.Error.empty())
            return result;
    }

    const TRecordOptions& o = result.Options;
    if (!o.Png && !o.Anim)
        result.Error = "nothing to write: give --png, --anim or both (see --help)";
    else if (o.Png && o.Anim && o.Png->lexically_normal() == o.Anim->lexically_normal())
        result.Error = "--png and --anim name the same file";
    return result;
}

std::string_view RecordUsage()
{
    return R"(Usage: tarvex-record [options]

Renders the Tarvex rain without a display and writes it to image files.

  --settings FILE.reg  settings to record with (.reg text); default: your own
                       settings file, or the first-use settings without one
  --width W            picture width in pixels, 1 to 8192 (default 1920)
  --height H           picture height in pixels, 1 to 8192 (default 1080)
  --frames N           frames to render, at least 1 (default 300)
  --seed S             random seed, 0 to 2^64-1; the same arguments then give
                       byte-identical files (default: from the clock)
  --png OUT.png        write the last frame as a PNG picture
  --anim OUT.gif|OUT.webp
                       write every frame as a looping animation
  --help               show this text

At least one of --png and --anim is needed. Files are written whole or not
at all. Your own settings file is only read, never changed.

Exit status: 0 done, 1 bad arguments, 2 a file could not be read or written,
3 the recording failed otherwise.
)";
}

} // namespace Tarvex
