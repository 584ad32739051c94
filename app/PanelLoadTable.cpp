#include "app/PanelLoadTable.h"

#include "app/Unit1.h"

namespace Tarvex {

namespace {

using Settings::TSetting;
using Settings::TValueKind;

enum TControlIndex : std::size_t { ciFlag, ciTrackBar, ciCheckBox, ciEdit, ciComboBox };

constexpr bool HoldsKind(const TPanelControl& control, TValueKind kind)
{
    switch (kind) {
    case TValueKind::vkInteger:
        return control.index() == ciTrackBar;
    case TValueKind::vkBoolean:
        return control.index() == ciFlag || control.index() == ciCheckBox;
    case TValueKind::vkString:
        return control.index() == ciEdit || control.index() == ciComboBox;
    }
    return false;
}

constexpr bool FitsKind(const TKeyMissingValue& value, TValueKind kind)
{
    if (std::holds_alternative<std::monostate>(value))
        return true;
    switch (kind) {
    case TValueKind::vkInteger:
        return std::holds_alternative<std::int32_t>(value);
    case TValueKind::vkBoolean:
        return std::holds_alternative<bool>(value);
    case TValueKind::vkString:
        return std::holds_alternative<std::string_view>(value);
    }
    return false;
}

// Every row in the record's order, each bound to a control of its kind,
// and each rule only where it means something.
template <std::size_t N> constexpr bool WellFormed(const std::array<TPanelRow, N>& rows)
{
    if (N != Settings::Values.size())
        return false;
    for (std::size_t i = 0; i < N; ++i) {
        const TPanelRow& row = rows[i];
        const TValueKind kind = Settings::Describe(row.Setting).Kind;
        if (static_cast<std::size_t>(row.Setting) != i || !HoldsKind(row.Control, kind)
            || !FitsKind(row.WhenKeyMissing, kind))
            return false;
        const bool isTrackBar = row.Control.index() == ciTrackBar;
        const bool isCheckBox = row.Control.index() == ciCheckBox;
        const bool isText = kind == TValueKind::vkString;
        if ((row.Clamp.BelowGives || row.Clamp.AboveGives) && !isTrackBar)
            return false;
        if (row.WhenFirstUse && !isCheckBox)
            return false;
        if (!row.WhenEmpty.empty() && !isText)
            return false;
    }
    return true;
}

} // namespace

const std::array<TPanelRow, Settings::Values.size()>& TPanelLoadTable::Rows()
{
    constexpr auto sizeLabel = [](TForm1& form) { form.TrackBarSizeChange(form); };
    constexpr auto customControls = [](TForm1& form) { form.EnableCustomControls(); };
    constexpr std::string_view defaultFont = Settings::DefaultFontName;

    // With the key present every value is read in turn; with it missing the
    // panel shows the values of the last column instead (not quite those the
    // engine starts with: the two readers differ on purpose).
    static constexpr std::array<TPanelRow, Settings::Values.size()> rows { {
        { .Setting = TSetting::FirstUse, .Control = &TForm1::FirstUse },
        { .Setting = TSetting::Speed, .Control = &TForm1::TrackBarPriority, .WhenKeyMissing = 2 },
        { .Setting = TSetting::Tracers, .Control = &TForm1::TrackBarTracers, .WhenKeyMissing = 2 },
        { .Setting = TSetting::Erasers, .Control = &TForm1::TrackBarErasers, .WhenKeyMissing = 2 },
        { .Setting = TSetting::Density, .Control = &TForm1::TrackBarDensity, .WhenKeyMissing = 4 },
        { .Setting = TSetting::Scrolling, .Control = &TForm1::TrackBarScroll, .WhenKeyMissing = 2 },
        { .Setting = TSetting::Shocks, .Control = &TForm1::TrackBarShocks, .WhenKeyMissing = 2 },
        { .Setting = TSetting::CustomSubtle,
            .Control = &TForm1::TrackBarSubtle,
            .Clamp = { .BelowGives = 9 },
            .WhenKeyMissing = 9 },
        { .Setting = TSetting::CustomOften,
            .Control = &TForm1::TrackBarOften,
            .Clamp = { .BelowGives = 3 },
            .WhenKeyMissing = 3 },
        { .Setting = TSetting::CellSize, .Control = &TForm1::TrackBarSize, .WhenKeyMissing = 3, .Then = sizeLabel },
        { .Setting = TSetting::CustomText, .Control = &TForm1::TextCustom, .WhenEmpty = Settings::DefaultCustomText },
        { .Setting = TSetting::FontName,
            .Control = &TForm1::ComboBoxFonts,
            .WhenEmpty = defaultFont,
            .WhenKeyMissing = defaultFont },
        { .Setting = TSetting::FontBold,
            .Control = &TForm1::CheckBoxBold,
            .WhenFirstUse = true,
            .WhenKeyMissing = true },
        { .Setting = TSetting::FontMirror,
            .Control = &TForm1::CheckBoxMirror,
            .WhenFirstUse = true,
            .WhenKeyMissing = true },
        { .Setting = TSetting::FontFlash,
            .Control = &TForm1::CheckBoxFlash,
            .WhenFirstUse = true,
            .WhenKeyMissing = true },
        { .Setting = TSetting::TextA1, .Control = &TForm1::CheckBoxA1, .WhenFirstUse = true, .WhenKeyMissing = true },
        { .Setting = TSetting::TextA2, .Control = &TForm1::CheckBoxA2, .WhenFirstUse = true, .WhenKeyMissing = true },
        { .Setting = TSetting::TextA3, .Control = &TForm1::CheckBoxA3, .WhenFirstUse = false, .WhenKeyMissing = false },
        { .Setting = TSetting::TextA4, .Control = &TForm1::CheckBoxA4, .WhenFirstUse = false, .WhenKeyMissing = false },
        { .Setting = TSetting::TextA5, .Control = &TForm1::CheckBoxA5, .WhenFirstUse = false, .WhenKeyMissing = false },
        { .Setting = TSetting::TextA6, .Control = &TForm1::CheckBoxA6, .WhenFirstUse = false, .WhenKeyMissing = false },
        { .Setting = TSetting::TextA7,
            .Control = &TForm1::CheckBoxA7,
            .WhenFirstUse = false,
            .WhenKeyMissing = false,
            .Then = customControls },
        { .Setting = TSetting::Idle,
            .Control = &TForm1::CheckBoxProcIdle,
            .WhenFirstUse = false,
            .WhenKeyMissing = true },
    } };
    static_assert(WellFormed(rows));
    return rows;
}

} // namespace Tarvex
