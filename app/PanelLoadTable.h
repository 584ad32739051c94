#pragma once

#include "settings/SettingsRecord.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <variant>

namespace Tarvex {

class TCheckBox;
class TComboBox;
class TEdit;
class TForm1;
class TTrackBar;

// Where a stored number beyond one end of its track bar's range lands: a
// fixed position, or, when none is given, that end itself.
struct TPanelClamp {
    std::optional<std::int32_t> BelowGives {};
    std::optional<std::int32_t> AboveGives {};
};

// What holds a value on the form: the FirstUse field or one of the panel's
// controls.
using TPanelControl = std::variant<bool TForm1::*, TTrackBar * TForm1::*, TCheckBox * TForm1::*, TEdit * TForm1::*,
    TComboBox * TForm1::*>;

// A value the panel shows when the record's key is missing; monostate leaves
// the control as designed.
using TKeyMissingValue = std::variant<std::monostate, std::int32_t, bool, std::string_view>;

// One value of the settings record on the panel, with the rules by which
// the panel shows it.
struct TPanelRow {
    Settings::TSetting Setting;
    TPanelControl Control;
    // Track bars: how an out-of-range stored number is brought back.
    TPanelClamp Clamp {};
    // Check boxes: shown instead of the stored value when the record says
    // FirstUse (the value is still read, so a bad one still stops the
    // reading).
    std::optional<bool> WhenFirstUse {};
    // Texts: shown instead of an empty stored text.
    std::string_view WhenEmpty {};
    TKeyMissingValue WhenKeyMissing {};
    // Runs once the control is set, whether from the record or not.
    void (*Then)(TForm1&) { nullptr };
};

// The panel's reading rules, one row per value in the record's order; the
// OK button writes the same controls in the same order.
struct TPanelLoadTable {
    static const std::array<TPanelRow, Settings::Values.size()>& Rows();
};

} // namespace Tarvex
