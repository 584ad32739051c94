#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace Tarvex::Settings {

// The settings record: one key under HKEY_CURRENT_USER holding the user's
// 23 choices. Its readers open it without creating it; the writer creates it.
inline constexpr std::string_view KeyPath = "Software\\Tarvex300";

enum class TValueKind { vkInteger, vkBoolean, vkString };

// The values in the order the writer stores them; the readers follow the
// same order.
enum class TSetting : std::size_t {
    FirstUse,
    Speed,
    Tracers,
    Erasers,
    Density,
    Scrolling,
    Shocks,
    CustomSubtle,
    CustomOften,
    CellSize,
    CustomText,
    FontName,
    FontBold,
    FontMirror,
    FontFlash,
    TextA1,
    TextA2,
    TextA3,
    TextA4,
    TextA5,
    TextA6,
    TextA7,
    Idle,
};

struct TValueSpec {
    TSetting Setting;
    std::string_view Name;
    TValueKind Kind;
};

inline constexpr std::array<TValueSpec, 23> Values { {
    { TSetting::FirstUse, "FirstUse", TValueKind::vkBoolean },
    { TSetting::Speed, "Speed", TValueKind::vkInteger },
    { TSetting::Tracers, "Tracers", TValueKind::vkInteger },
    { TSetting::Erasers, "Erasers", TValueKind::vkInteger },
    { TSetting::Density, "Density", TValueKind::vkInteger },
    { TSetting::Scrolling, "Scrolling", TValueKind::vkInteger },
    { TSetting::Shocks, "Shocks", TValueKind::vkInteger },
    { TSetting::CustomSubtle, "CustomSubtle", TValueKind::vkInteger },
    { TSetting::CustomOften, "CustomOften", TValueKind::vkInteger },
    { TSetting::CellSize, "CellSize", TValueKind::vkInteger },
    { TSetting::CustomText, "CustomText", TValueKind::vkString },
    { TSetting::FontName, "FontName", TValueKind::vkString },
    { TSetting::FontBold, "FontBold", TValueKind::vkBoolean },
    { TSetting::FontMirror, "FontMirror", TValueKind::vkBoolean },
    { TSetting::FontFlash, "FontFlash", TValueKind::vkBoolean },
    { TSetting::TextA1, "TextA1", TValueKind::vkBoolean },
    { TSetting::TextA2, "TextA2", TValueKind::vkBoolean },
    { TSetting::TextA3, "TextA3", TValueKind::vkBoolean },
    { TSetting::TextA4, "TextA4", TValueKind::vkBoolean },
    { TSetting::TextA5, "TextA5", TValueKind::vkBoolean },
    { TSetting::TextA6, "TextA6", TValueKind::vkBoolean },
    { TSetting::TextA7, "TextA7", TValueKind::vkBoolean },
    { TSetting::Idle, "Idle", TValueKind::vkBoolean },
} };

constexpr const TValueSpec& Describe(TSetting setting) { return Values[static_cast<std::size_t>(setting)]; }
constexpr std::string_view NameOf(TSetting setting) { return Describe(setting).Name; }

// The text that stands in for an empty stored custom text or font name,
// for both readers.
inline constexpr std::string_view DefaultCustomText = "TARVEX";
inline constexpr std::string_view DefaultFontName = "Courier New";

} // namespace Tarvex::Settings
