#include "engine/Unit2.h"

#include "engine/FirstUseValues.h"

#include "platform/core/Registry.h"
#include "platform/core/ScaleValue.h"
#include "platform/gfx/Screen.h"
#include "platform/gfx/SystemServices.h"
#include "settings/EmptyFallback.h"
#include "settings/SettingsRecord.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace Tarvex {

namespace {

using Settings::TSetting;

// How the engine brings a stored integer into range: the value of each
// end when it lies beyond it. The two ends are not always alike.
struct TClamp {
    std::int32_t Min;
    std::int32_t Max;
    std::int32_t BelowGives;
    std::int32_t AboveGives;

    constexpr std::int32_t Apply(std::int32_t value) const
    {
        if (value < Min)
            return BelowGives;
        if (value > Max)
            return AboveGives;
        return value;
    }
};

constexpr TClamp Limit(std::int32_t min, std::int32_t max) { return TClamp { min, max, min, max }; }

// One row per setting: its name, how a stored value is brought into range
// (or what stands in for an empty text), and its value on first use.
struct TIntegerRow {
    TSetting Setting;
    TClamp Range;
    std::int32_t FirstUse;
    void (*Store)(MoveTimer&, std::int32_t);
};

struct TStringRow {
    TSetting Setting;
    std::string_view WhenEmpty;
    std::string_view FirstUse;
    void (*Store)(MoveTimer&, std::string);
};

struct TFlagRow {
    TSetting Setting;
    bool FirstUse;
    void (*Store)(MoveTimer&, bool);
};

// Read in this order, after "FirstUse" and only when it is false:
// integers, then the two strings, then the flags.
constexpr TIntegerRow IntegerRows[] {
    { TSetting::Speed, Limit(0, 3), 2,
        [](MoveTimer& e, std::int32_t v) {
            e.Speed = v;
            e.Interval = MoveTimer::IntervalTable[static_cast<std::size_t>(v)];
        } },
    { TSetting::Tracers, Limit(0, 5), 4, [](MoveTimer& e, std::int32_t v) { e.Tracers = v; } },
    { TSetting::Erasers, Limit(0, 5), 4, [](MoveTimer& e, std::int32_t v) { e.Erasers = v; } },
    { TSetting::Density, Limit(0, 9), 4, [](MoveTimer& e, std::int32_t v) { e.Density = v; } },
    { TSetting::Scrolling, Limit(0, 9), 4, [](MoveTimer& e, std::int32_t v) { e.Scrolling = v; } },
    { TSetting::Shocks, Limit(0, 9), 0, [](MoveTimer& e, std::int32_t v) { e.Shocks = v; } },
    { TSetting::CustomSubtle, TClamp { 0, 9, 9, 9 }, 9, [](MoveTimer& e, std::int32_t v) { e.CustomSubtle = v; } },
    { TSetting::CustomOften, TClamp { 0, 9, 3, 9 }, 3, [](MoveTimer& e, std::int32_t v) { e.CustomOften = v; } },
    { TSetting::CellSize, Limit(0, 7), 3,
        [](MoveTimer& e, std::int32_t v) { e.CellSize = MoveTimer::CellSizeTable[static_cast<std::size_t>(v)]; } },
};

constexpr TStringRow StringRows[] {
    { TSetting::CustomText, Settings::DefaultCustomText, Settings::DefaultCustomText,
        [](MoveTimer& e, std::string v) { e.CustomText = std::move(v); } },
    { TSetting::FontName, Settings::DefaultFontName, Settings::DefaultFontName,
        [](MoveTimer& e, std::string v) { e.SetFontName(v); } },
};

constexpr TFlagRow FlagRows[] {
    { TSetting::FontBold, true, [](MoveTimer& e, bool v) { e.SetFontBold(v); } },
    { TSetting::FontMirror, true, [](MoveTimer& e, bool v) { e.SetMirror(v); } },
    { TSetting::FontFlash, true, [](MoveTimer& e, bool v) { e.FontFlash = v; } },
    { TSetting::TextA1, true, [](MoveTimer& e, bool v) { e.TextA1 = v; } },
    { TSetting::TextA2, true, [](MoveTimer& e, bool v) { e.TextA2 = v; } },
    { TSetting::TextA3, false, [](MoveTimer& e, bool v) { e.TextA3 = v; } },
    { TSetting::TextA4, false, [](MoveTimer& e, bool v) { e.TextA4 = v; } },
    { TSetting::TextA5, false, [](MoveTimer& e, bool v) { e.TextA5 = v; } },
    { TSetting::TextA6, false, [](MoveTimer& e, bool v) { e.TextA6 = v; } },
    { TSetting::TextA7, false, [](MoveTimer& e, bool v) { e.TextA7 = v; } },
    { TSetting::Idle, true, [](MoveTimer& e, bool v) { e.Idle = v; } },
};

// A first-use value is one that reading could have given.
static_assert([] {
    for (const TIntegerRow& row : IntegerRows)
        if (row.Range.Apply(row.FirstUse) != row.FirstUse)
            return false;
    return true;
}());

constexpr const TIntegerRow& RowOf(TSetting setting)
{
    for (const TIntegerRow& row : IntegerRows)
        if (row.Setting == setting)
            return row;
    throw std::logic_error("no row for the setting");
}

constexpr const TIntegerRow& CellSizeRow = RowOf(TSetting::CellSize);

} // namespace

Settings::TRecordValue EngineFirstUseValue(TSetting setting)
{
    for (const TIntegerRow& row : IntegerRows)
        if (row.Setting == setting)
            return row.FirstUse;
    for (const TStringRow& row : StringRows)
        if (row.Setting == setting)
            return std::string(row.FirstUse);
    for (const TFlagRow& row : FlagRows)
        if (row.Setting == setting)
            return row.FirstUse;
    return true; // "FirstUse" itself
}

void MoveTimer::ReadSettings()
{
    // Without the key, or with no readable "FirstUse", this is a first use.
    TRegistry registry(m_platform.Registry());
    if (registry.OpenKey(Settings::KeyPath, false)) {
        try {
            FirstUse = registry.ReadBool(Settings::NameOf(TSetting::FirstUse));
        } catch (const ERegistryException&) {
        }
    }

    if (FirstUse) {
        for (const TIntegerRow& row : IntegerRows)
            row.Store(*this, row.FirstUse);
        for (const TStringRow& row : StringRows)
            row.Store(*this, std::string(row.FirstUse));
        for (const TFlagRow& row : FlagRows)
            row.Store(*this, row.FirstUse);
        return;
    }

    // A missing or wrongly typed value ends the reading there, silently;
    // what was read so far stays.
    try {
        for (const TIntegerRow& row : IntegerRows)
            row.Store(*this, row.Range.Apply(registry.ReadInteger(Settings::NameOf(row.Setting))));
        for (const TStringRow& row : StringRows)
            row.Store(*this, Settings::OrWhenEmpty(registry.ReadString(Settings::NameOf(row.Setting)), row.WhenEmpty));
        for (const TFlagRow& row : FlagRows)
            row.Store(*this, registry.ReadBool(Settings::NameOf(row.Setting)));
    } catch (const ERegistryException&) {
    }

    // A reading that stopped before the cell size leaves no usable size; the
    // grid and the bitmaps then take the first-use size.
    if (CellSize <= 0)
        CellSizeRow.Store(*this, CellSizeRow.FirstUse);
}

void MoveTimer::ScaleCellToDensity()
{
    constexpr int UnitsPerInch = 96;
    const int density = m_target.CellsFollowDensity() ? m_platform.Screen().PixelsPerInch() : UnitsPerInch;
    // Both from the size in units, so the picture at 192 dpi is the one at
    // 96 twice as big; a cell is never less than a pixel.
    FontSize = ScaleValue(CellSize - 1, density, UnitsPerInch);
    CellSize = std::max(1, ScaleValue(CellSize, density, UnitsPerInch));
}

void MoveTimer::SizeBitmaps()
{
    GlyphBitmap.SetWidth(CellSize);
    GlyphBitmap.SetHeight(CellSize);
    GlyphBitmap.SetMonochrome(false);
    // The font as far as the reading reached, start values included.
    SetFontName(FontName);
    SetFontBold(FontBold);
    GlyphBitmap.Canvas().Font.Size = FontSize;
    m_cells.Clear();
    GlyphBitmap.Canvas().Brush.Color = clBlack;

    MirrorBitmap.SetWidth(CellSize);
    MirrorBitmap.SetHeight(CellSize);
    MirrorBitmap.SetMonochrome(false);
}

} // namespace Tarvex
