#include "app/PanelLoadTable.h"
#include "app/Unit1.h"

#include "platform/core/Registry.h"
#include "platform/core/Win32Api.h"
#include "platform/gfx/Screen.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Label.h"
#include "platform/ui/Platform.h"
#include "platform/ui/TrackBar.h"
#include "settings/EmptyFallback.h"
#include "settings/RecordValue.h"
#include "settings/RecordWriter.h"

#include <algorithm>
#include <array>
#include <exception>
#include <stdexcept>
#include <string>

namespace Tarvex {

namespace {

using Settings::OrWhenEmpty;
using Settings::TRecordValue;

template <typename... Visitors> struct TOverload : Visitors... {
    using Visitors::operator()...;
};

std::int32_t Clamped(const TPanelClamp& clamp, const TTrackBar& bar, std::int32_t value)
{
    if (value < bar.Min())
        return clamp.BelowGives.value_or(bar.Min());
    if (value > bar.Max())
        return clamp.AboveGives.value_or(bar.Max());
    return value;
}

// Shows one value of the record on the panel by its row's rules.
void ShowValue(TForm1& form, const TPanelRow& row, const TRecordValue& value, bool firstUse)
{
    std::visit(TOverload {
                   [&](bool TForm1::*flag) { form.*flag = std::get<bool>(value); },
                   [&](TTrackBar* TForm1::*control) {
                       TTrackBar& bar = *(form.*control);
                       bar.SetPosition(Clamped(row.Clamp, bar, std::get<std::int32_t>(value)));
                   },
                   [&](TCheckBox* TForm1::*control) {
                       const bool stored = std::get<bool>(value);
                       (form.*control)->SetChecked(firstUse && row.WhenFirstUse ? *row.WhenFirstUse : stored);
                   },
                   [&](TEdit* TForm1::*control) {
                       (form.*control)->SetText(OrWhenEmpty(std::get<std::string>(value), row.WhenEmpty));
                   },
                   [&](TComboBox* TForm1::*control) {
                       TComboBox& box = *(form.*control);
                       const std::string text = OrWhenEmpty(std::get<std::string>(value), row.WhenEmpty);
                       box.SetText(text);
                       const auto& items = box.Items();
                       const auto found = std::find(items.begin(), items.end(), text);
                       box.SetItemIndex(found == items.end() ? -1 : static_cast<int>(found - items.begin()));
                   },
               },
        row.Control);
    if (row.Then)
        row.Then(form);
}

TRecordValue ToRecordValue(const TKeyMissingValue& value)
{
    return std::visit(
        TOverload {
            [](std::monostate) -> TRecordValue { throw std::logic_error("a row without a value for a missing key"); },
            [](std::int32_t number) -> TRecordValue { return number; },
            [](bool flag) -> TRecordValue { return flag; },
            [](std::string_view text) -> TRecordValue { return std::string(text); },
        },
        value);
}

// The value the panel stores for a row.
TRecordValue Stored(const TForm1& form, const TPanelRow& row)
{
    return std::visit(TOverload {
                          // A record the panel has saved is never a first use.
                          [](bool TForm1::*) -> TRecordValue { return false; },
                          [&](TTrackBar* TForm1::*control) -> TRecordValue { return (form.*control)->Position(); },
                          [&](TCheckBox* TForm1::*control) -> TRecordValue { return (form.*control)->Checked(); },
                          [&](TEdit* TForm1::*control) -> TRecordValue { return (form.*control)->Text(); },
                          [&](TComboBox* TForm1::*control) -> TRecordValue { return (form.*control)->Text(); },
                      },
        row.Control);
}

} // namespace

void TForm1::LoadSettings()
{
    ComboBoxFonts->ClearItems();
    ComboBoxFonts->SetSorted(true);
    ComboBoxFonts->AddItems(m_platform.Screen().Fonts());
    ComboBoxFonts->SetText(std::string(Settings::DefaultFontName));

    TRegistry registry(m_platform.Registry());
    FirstUse = false;
    const auto& rows = TPanelLoadTable::Rows();
    if (registry.OpenKey(Settings::KeyPath, false)) {
        // A value missing or of the wrong kind ends the reading where it
        // stands; what is not yet read keeps its designed value.
        try {
            for (const TPanelRow& row : rows)
                ShowValue(*this, row, Settings::ReadSetting(registry, row.Setting), FirstUse);
        } catch (const std::exception&) {
        }
        return;
    }
    for (const TPanelRow& row : rows)
        if (!std::holds_alternative<std::monostate>(row.WhenKeyMissing))
            ShowValue(*this, row, ToRecordValue(row.WhenKeyMissing), false);
}

void TForm1::TrackBarSizeChange(TObject&)
{
    const auto position = static_cast<std::size_t>(TrackBarSize->Position());
    LabelFontSize->SetCaption(std::to_string(FontSizeTable.at(position)));
}

// The custom group's own caption stays enabled: only what it holds follows
// the check box.
void TForm1::EnableCustomControls()
{
    const bool enabled = CheckBoxA7->Checked();
    const std::array<TControl*, 7> controls { TextCustom, TrackBarOften, TrackBarSubtle, Label4, Label5, Label18,
        Label6 };
    for (TControl* control : controls)
        control->SetEnabled(enabled);
}

void TForm1::CheckBoxA7Click(TObject&) { EnableCustomControls(); }

// Whatever happens, the window closes; a failed write then goes on to the
// application's error report, so the user learns that the settings were not
// all stored.
void TForm1::Button1Click(TObject&)
{
    std::exception_ptr failure;
    try {
        Settings::TRecord record;
        for (const TPanelRow& row : TPanelLoadTable::Rows())
            record[static_cast<std::size_t>(row.Setting)] = Stored(*this, row);
        Settings::WriteRecord(m_platform.Registry(), record);
    } catch (...) {
        failure = std::current_exception();
    }
    Close();
    if (failure)
        std::rethrow_exception(failure);
}

void TForm1::butCancelClick(TObject&) { Close(); }

// Opened by the system's own opener, never through a command line built
// from text.
void TForm1::Label13Click(TObject&) { m_platform.Win32().OpenUrl(Label13->Caption() + "/"); }

} // namespace Tarvex
