#include "engine/Unit2.h"

#include "platform/core/Registry.h"
#include "platform/gfx/SystemServices.h"
#include "settings/SettingsRecord.h"

#include <algorithm>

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

    std::int32_t Apply(std::int32_t value) const
    {
        if (value < Min)
            return BelowGives;
        if (value > Max)
            return AboveGives;
        return value;
    }
};

constexpr TClamp Limit(std::int32_t min, std::int32_t max) { return TClamp { min, max, min, max }; }

struct TIntegerRead {
    TSetting Setting;
    TClamp Range;
    void (*Store)(MoveTimer&, std::int32_t);
};

struct TFlagRead {
    TSetting Setting;
    void (*Store)(MoveTimer&, bool);
};

// Read in this order, after "FirstUse" and only when it is false:
// integers, then the two strings, then the flags.
constexpr TIntegerRead IntegerReads[] {
    { TSetting::Speed, Limit(0, 3),
        [](MoveTimer& e, std::int32_t v) {
            e.Speed = v;
            e.Interval = MoveTimer::IntervalTable[static_cast<std::size_t>(v)];
        } },
    { TSetting::Tracers, Limit(0, 5), [](MoveTimer& e, std::int32_t v) { e.Tracers = v; } },
    { TSetting::Erasers, Limit(0, 5), [](MoveTimer& e, std::int32_t v) { e.Erasers = v; } },
    { TSetting::Density, Limit(0, 9), [](MoveTimer& e, std::int32_t v) { e.Density = v; } },
    { TSetting::Scrolling, Limit(0, 9), [](MoveTimer& e, std::int32_t v) { e.Scrolling = v; } },
    { TSetting::Shocks, Limit(0, 9), [](MoveTimer& e, std::int32_t v) { e.Shocks = v; } },
    { TSetting::CustomSubtle, TClamp { 0, 9, 9, 9 }, [](MoveTimer& e, std::int32_t v) { e.CustomSubtle = v; } },
    { TSetting::CustomOften, TClamp { 0, 9, 3, 9 }, [](MoveTimer& e, std::int32_t v) { e.CustomOften = v; } },
    { TSetting::CellSize, Limit(0, 7),
        [](MoveTimer& e, std::int32_t v) { e.CellSize = MoveTimer::CellSizeTable[static_cast<std::size_t>(v)]; } },
};

constexpr TFlagRead FlagReads[] {
    { TSetting::FontBold, [](MoveTimer& e, bool v) { e.SetFontBold(v); } },
    { TSetting::FontMirror, [](MoveTimer& e, bool v) { e.SetMirror(v); } },
    { TSetting::FontFlash, [](MoveTimer& e, bool v) { e.FontFlash = v; } },
    { TSetting::TextA1, [](MoveTimer& e, bool v) { e.TextA1 = v; } },
    { TSetting::TextA2, [](MoveTimer& e, bool v) { e.TextA2 = v; } },
    { TSetting::TextA3, [](MoveTimer& e, bool v) { e.TextA3 = v; } },
    { TSetting::TextA4, [](MoveTimer& e, bool v) { e.TextA4 = v; } },
    { TSetting::TextA5, [](MoveTimer& e, bool v) { e.TextA5 = v; } },
    { TSetting::TextA6, [](MoveTimer& e, bool v) { e.TextA6 = v; } },
    { TSetting::TextA7, [](MoveTimer& e, bool v) { e.TextA7 = v; } },
    { TSetting::Idle, [](MoveTimer& e, bool v) { e.Idle = v; } },
};

std::string OrDefault(std::string text, std::string_view fallback)
{
    if (text.empty())
        return std::string(fallback);
    return text;
}

} // namespace

void MoveTimer::ReadSettings()
{
    TRegistry registry(m_platform.Registry());
    if (!registry.OpenKey(Settings::KeyPath, false))
        return;

    // A missing or wrongly typed value ends the reading there, silently;
    // what was read so far stays.
    try {
        FirstUse = registry.ReadBool(Settings::NameOf(TSetting::FirstUse));
        if (FirstUse)
            return;
        for (const TIntegerRead& read : IntegerReads)
            read.Store(*this, read.Range.Apply(registry.ReadInteger(Settings::NameOf(read.Setting))));
        CustomText =
            OrDefault(registry.ReadString(Settings::NameOf(TSetting::CustomText)), Settings::DefaultCustomText);
        SetFontName(OrDefault(registry.ReadString(Settings::NameOf(TSetting::FontName)), Settings::DefaultFontName));
        for (const TFlagRead& read : FlagReads)
            read.Store(*this, registry.ReadBool(Settings::NameOf(read.Setting)));
    } catch (const ERegistryException&) {
    }
}

void MoveTimer::ApplyFirstUseDefaults()
{
    CellSize = CellSizeTable[3];
    SetMirror(true);
    FontFlash = true;
    SetFontName(std::string(Settings::DefaultFontName));
    SetFontBold(true);
    Tracers = 4;
    Erasers = 4;
    Density = 4;
    Scrolling = 4;
    Shocks = 0;
    Speed = 2;
    Interval = IntervalTable[2];
    CustomOften = 3;
    CustomSubtle = 9;
    CustomText = std::string(Settings::DefaultCustomText);
    TextA1 = true;
    TextA2 = true;
    TextA3 = false;
    TextA4 = false;
    TextA5 = false;
    TextA6 = false;
    TextA7 = false;
    Idle = true;
}

void MoveTimer::MakeBitmaps()
{
    TGlyphRenderer* glyphs = &m_platform.Glyphs();
    if (!GlyphBitmap)
        GlyphBitmap = std::make_unique<TBitmap>(glyphs);
    GlyphBitmap->SetWidth(CellSize);
    GlyphBitmap->SetHeight(CellSize);
    GlyphBitmap->SetMonochrome(false);
    SetFontName(FontName);
    SetFontBold(FontBold);
    GlyphBitmap->Canvas().Font.Size = FontSize;
    m_cells.Clear();
    GlyphBitmap->Canvas().Brush.Color = clBlack;

    if (!MirrorBitmap)
        MirrorBitmap = std::make_unique<TBitmap>(glyphs);
    MirrorBitmap->SetWidth(CellSize);
    MirrorBitmap->SetHeight(CellSize);
    MirrorBitmap->SetMonochrome(false);
}

} // namespace Tarvex
