#include "settings/SettingOptions.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <optional>
#include <string_view>

namespace Tarvex::Settings {

namespace {

struct TOptionRow {
    std::string_view Name;
    TSetting Setting;
    // Integers run from 0 to this, as the panel's track bars do.
    std::int32_t Max;
    // What the value is, for a text; what the option means, for --help.
    std::string_view Value;
    std::string_view Meaning;
};

constexpr TOptionRow Options[] {
    { "speed", TSetting::Speed, 3, "N", "pace: 0 low, 1 medium, 2 high, 3 fastest" },
    { "tracers", TSetting::Tracers, 5, "N", "bright tracer drops, none to many" },
    { "erasers", TSetting::Erasers, 5, "N", "eraser drops, none to many" },
    { "density", TSetting::Density, 9, "N", "how full the screen is, empty to full" },
    { "scrolling", TSetting::Scrolling, 5, "N", "column scrolling, none to fast" },
    { "shocks", TSetting::Shocks, 5, "N", "shock rings, none to many" },
    { "custom-subtle", TSetting::CustomSubtle, 9, "N", "how the custom text shows, subtle to obvious" },
    { "custom-often", TSetting::CustomOften, 9, "N", "how often the custom text is mixed in, never to always" },
    { "cell-size", TSetting::CellSize, 7, "N", "cells of 8, 12, 16, 24, 36, 48, 72 or 90 pixels at 96 dpi" },
    { "custom-text", TSetting::CustomText, 0, "TEXT", "the custom characters (empty: TARVEX)" },
    { "font", TSetting::FontName, 0, "NAME", "font face of the glyphs (empty: Courier New)" },
    { "bold", TSetting::FontBold, 0, "", "glyphs in bold" },
    { "mirror", TSetting::FontMirror, 0, "", "glyphs mirrored left to right" },
    { "flash", TSetting::FontFlash, 0, "", "flash tracers" },
    { "digits", TSetting::TextA1, 0, "", "allow the digits, 0-9" },
    { "capitals", TSetting::TextA2, 0, "", "allow the capital letters, A-Z" },
    { "small-letters", TSetting::TextA3, 0, "", "allow the small letters, a-z" },
    { "codes-01-1f", TSetting::TextA4, 0, "", "allow the character codes 1 to 31" },
    { "codes-21-5f", TSetting::TextA5, 0, "", "allow the character codes 33 to 95" },
    { "codes-80-ff", TSetting::TextA6, 0, "", "allow the character codes 128 to 255" },
    { "mix-custom-text", TSetting::TextA7, 0, "", "mix the custom text into the glyphs" },
    { "idle", TSetting::Idle, 0, "", "use only processor-idle time" },
};

TValueKind KindOf(const TOptionRow& row) { return Describe(row.Setting).Kind; }

// What a value option takes, as the messages and --help say it.
std::string Takes(const TOptionRow& row)
{
    if (KindOf(row) == TValueKind::vkInteger)
        return "a whole number from 0 to " + std::to_string(row.Max);
    return row.Setting == TSetting::FontName ? "a font name" : "a text";
}

struct TFound {
    const TOptionRow* Row { nullptr };
    bool FlagValue { true };
};

std::optional<TFound> Find(std::string_view name)
{
    for (const TOptionRow& row : Options) {
        if (name == row.Name)
            return TFound { &row, true };
        if (KindOf(row) == TValueKind::vkBoolean && name.starts_with("no-") && name.substr(3) == row.Name)
            return TFound { &row, false };
    }
    return std::nullopt;
}

std::optional<std::int32_t> ReadLevel(std::string_view text, std::int32_t max)
{
    std::int32_t value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value, 10);
    if (text.empty() || error != std::errc {} || stop != end || value < 0 || value > max)
        return std::nullopt;
    return value;
}

// Assigned in place: a variant with a string copied in whole makes GCC 12
// warn of a string it thinks unset.
void Give(TOptionReading& reading, TSetting setting, TRecordValue value)
{
    TOverride& given = reading.Overrides.emplace_back();
    given.Setting = setting;
    given.Value = std::move(value);
}

} // namespace

TOptionReading ReadSettingOptions(const std::vector<std::string>& arguments)
{
    TOptionReading reading;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        std::string_view name = argument;
        if (name.starts_with("--"))
            name.remove_prefix(2);
        else if (name.starts_with("-"))
            name.remove_prefix(1);
        else {
            reading.Rest.push_back(argument);
            continue;
        }
        std::optional<std::string_view> attached;
        if (const auto equals = name.find('='); equals != std::string_view::npos) {
            attached = name.substr(equals + 1);
            name = name.substr(0, equals);
        }
        const std::string dashed = "--" + std::string(name);

        if (name == "help" || name == "version") {
            if (attached) {
                reading.Error = dashed + " takes no value";
                return reading;
            }
            (name == "help" ? reading.Help : reading.Version) = true;
            continue;
        }
        const std::optional<TFound> found = Find(name);
        if (!found) {
            // Not a settings option: the mode's, or unknown to the mode too.
            reading.Rest.push_back(argument);
            continue;
        }
        const TOptionRow& row = *found->Row;
        if (KindOf(row) == TValueKind::vkBoolean) {
            if (attached) {
                reading.Error =
                    dashed + " takes no value (--" + std::string(row.Name) + " or --no-" + std::string(row.Name) + ")";
                return reading;
            }
            Give(reading, row.Setting, found->FlagValue);
            continue;
        }
        std::string value;
        if (attached)
            value = *attached;
        else if (i + 1 < arguments.size())
            value = arguments[++i];
        else {
            reading.Error = dashed + " needs a value: " + Takes(row);
            return reading;
        }
        if (KindOf(row) == TValueKind::vkString) {
            Give(reading, row.Setting, std::move(value));
            continue;
        }
        const std::optional<std::int32_t> level = ReadLevel(value, row.Max);
        if (!level) {
            reading.Error = dashed + " takes " + Takes(row) + ", not '" + value + "'";
            return reading;
        }
        Give(reading, row.Setting, *level);
    }
    return reading;
}

std::string SettingOptionsHelp()
{
    std::string help;
    for (const TOptionRow& row : Options) {
        std::string left = "  --";
        if (KindOf(row) == TValueKind::vkBoolean)
            left = "  --[no-]" + std::string(row.Name);
        else
            left += std::string(row.Name) + " " + std::string(row.Value);
        left.resize(std::max<std::size_t>(left.size() + 2, 32), ' ');
        help += left + std::string(row.Meaning);
        if (KindOf(row) == TValueKind::vkInteger)
            help += " (0.." + std::to_string(row.Max) + ")";
        help += '\n';
    }
    return help;
}

} // namespace Tarvex::Settings
