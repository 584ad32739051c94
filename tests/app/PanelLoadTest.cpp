// How the configuration panel shows the settings record when Form1 is made.

#include "AppTestSupport.h"

#include "platform/ui/CheckBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Edit.h"
#include "platform/ui/GroupBox.h"
#include "platform/ui/Label.h"
#include "platform/ui/TrackBar.h"

namespace Tarvex::Testing {
namespace {

// Shown and CustomControlsEnabled look controls up by component name in the form that exists at
// that moment, so a test prepares the store first, then calls MakeForm, then asks. Reducing every
// kind of control to text lets one table of names and strings cover track bars, boxes, edits,
// lists and labels alike.
class PanelLoadTest : public FormFixture {
protected:
    // What a control shows, as text: a track bar's position, a check
    // box's 1 or 0, an edit's or a font list's text, a label's caption.
    std::string Shown(std::string_view name)
    {
        // The casts are tried one after another. An unknown name gives a null component, every
        // cast of null is null again, and so it ends in the failure below, just like a control of
        // a kind not handled here.
        TComponent* component = Form->FindComponent(name);
        if (auto* bar = dynamic_cast<TTrackBar*>(component))
            return std::to_string(bar->Position());
        if (auto* box = dynamic_cast<TCheckBox*>(component))
            return box->Checked() ? "1" : "0";
        if (auto* edit = dynamic_cast<TEdit*>(component))
            return edit->Text();
        if (auto* fonts = dynamic_cast<TComboBox*>(component))
            return fonts->Text();
        if (auto* label = dynamic_cast<TLabel*>(component))
            return label->Caption();
        // The failure is recorded but does not stop the test. The empty text returned afterwards
        // therefore cannot pass a misspelt name off as a control that is expected to show nothing.
        ADD_FAILURE() << "no control " << name;
        return {};
    }

    void ExpectShown(const std::vector<std::pair<const char*, const char*>>& expected)
    {
        // Each row is an EXPECT with the control's name attached, so one wrong control does not
        // hide the others.
        for (const auto& [control, text] : expected)
            EXPECT_EQ(Shown(control), text) << control;
    }

    // The seven controls that follow the custom check box, and whether
    // each is enabled.
    std::vector<bool> CustomControlsEnabled()
    {
        // The flags come out in the order of the names below, so a failed comparison shows by
        // position which control is wrong. The controls are of different classes, hence the lookup
        // as plain TControl.
        std::vector<bool> enabled;
        for (const char* name :
            { "TextCustom", "TrackBarOften", "TrackBarSubtle", "Label4", "Label5", "Label18", "Label6" })
            enabled.push_back(Part<TControl>(name).Enabled());
        return enabled;
    }
};

// The length has to equal the number of names in CustomControlsEnabled: vectors of different
// lengths never compare equal, whatever their flags.
const std::vector<bool> AllEnabled(7, true);
const std::vector<bool> AllDisabled(7, false);

TEST_F(PanelLoadTest, WithoutTheKeyThePanelShowsItsFirstUseValues)
{
    MakeForm();
    ExpectShown({ { "TrackBarPriority", "2" }, { "TrackBarTracers", "2" }, { "TrackBarErasers", "2" },
        { "TrackBarDensity", "4" }, { "TrackBarScroll", "2" }, { "TrackBarShocks", "2" }, { "TrackBarOften", "3" },
        { "TrackBarSubtle", "9" }, { "TrackBarSize", "3" }, { "LabelFontSize", "24" }, { "TextCustom", "TARVEX" },
        { "ComboBoxFonts", "Courier New" }, { "CheckBoxBold", "1" }, { "CheckBoxMirror", "1" },
        { "CheckBoxFlash", "1" }, { "CheckBoxA1", "1" }, { "CheckBoxA2", "1" }, { "CheckBoxA3", "0" },
        { "CheckBoxA4", "0" }, { "CheckBoxA5", "0" }, { "CheckBoxA6", "0" }, { "CheckBoxA7", "0" },
        { "CheckBoxProcIdle", "1" } });
    // This goes with CheckBoxA7 showing 0 above: the custom controls are enabled only while that
    // box is checked.
    EXPECT_EQ(CustomControlsEnabled(), AllDisabled);

    auto& fonts = Part<TComboBox>("ComboBoxFonts");
    EXPECT_EQ(fonts.Items(), (std::vector<std::string> { "Arial", "Courier New", "Lucida Console", "Tahoma" }));
    // Items count from zero, so 1 is Courier New, after Arial at 0.
    EXPECT_EQ(fonts.ItemIndex(), 1);
    EXPECT_FALSE(Store.KeyExists(Settings::KeyPath)) << "reading never creates the key";
}

TEST_F(PanelLoadTest, WithoutTheKeyAMissingCourierNewLeavesTheFontListUnselected)
{
    // The fonts are replaced before the form is made, because the list and its selection are set
    // up during that making. With nothing to match, the index is -1 and the text empty; the list
    // does not fall back to its first font.
    Platform.HeadlessScreen().SetFonts({ "Tahoma", "Arial" });
    MakeForm();
    EXPECT_EQ(Part<TComboBox>("ComboBoxFonts").ItemIndex(), -1);
    EXPECT_EQ(Shown("ComboBoxFonts"), "");
}

TEST_F(PanelLoadTest, StoredNumbersOutsideTheirRangeAreBroughtBackByEachTrackBarsRule)
{
    struct TCase {
        const char* Value;
        std::int32_t Stored;
        const char* Control;
        const char* Expected;
    };
    // Most bars take the nearer end: Speed 7 becomes 3 and -4 becomes 0. The custom levels differ
    // below their range, where -1 gives 9 for CustomSubtle and 3 for CustomOften, the same levels
    // the panel shows without a key.
    const TCase cases[] {
        { "Speed", 7, "TrackBarPriority", "3" },
        { "Speed", -4, "TrackBarPriority", "0" },
        { "Tracers", 6, "TrackBarTracers", "5" },
        { "Erasers", -1, "TrackBarErasers", "0" },
        { "Density", 10, "TrackBarDensity", "9" },
        { "Scrolling", 8, "TrackBarScroll", "5" },
        { "Shocks", 99, "TrackBarShocks", "5" },
        // The custom levels land where their own rule says, not at the
        // nearer end.
        { "CustomSubtle", -1, "TrackBarSubtle", "9" },
        { "CustomSubtle", 12, "TrackBarSubtle", "9" },
        { "CustomOften", -1, "TrackBarOften", "3" },
        { "CustomOften", 12, "TrackBarOften", "9" },
        { "CellSize", 9, "TrackBarSize", "7" },
        { "CellSize", -5, "TrackBarSize", "0" },
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Value << " stored as " << c.Stored);
        // Without this the previous case's record would still be in the store. The form is made
        // anew as well, since the record is read while it is being made.
        Store.Clear();
        TStoredRecord().Set(c.Value, c.Stored).StoreIn(Store);
        MakeForm();
        EXPECT_EQ(Shown(c.Control), c.Expected);
    }
}

TEST_F(PanelLoadTest, TheSizeLabelShowsTheStoredSizeEvenWhenThePositionDoesNotMove)
{
    // 3 is the position the bar already has as designed, so setting it moves nothing, yet the
    // label must still change from its designed 00 to 24. 9 is beyond the last position and ends
    // at 7, which is 90 pixels.
    for (const auto& [stored, label] : { std::pair { 9, "90" }, std::pair { 3, "24" }, std::pair { 0, "8" } }) {
        SCOPED_TRACE(stored);
        Store.Clear();
        TStoredRecord().Set("CellSize", stored).StoreIn(Store);
        MakeForm();
        EXPECT_EQ(Shown("LabelFontSize"), label);
    }
}

TEST_F(PanelLoadTest, TheSizeLabelFollowsTheTrackBarThroughEveryPosition)
{
    MakeForm();
    auto& size = Part<TTrackBar>("TrackBarSize");
    const char* labels[] { "8", "12", "16", "24", "36", "48", "72", "90" };
    // Without a record the bar starts at 3, so going to 0 first makes every step, including the
    // one to 3, a real move.
    for (int position : { 0, 1, 2, 3, 4, 5, 6, 7 }) {
        size.SetPosition(position);
        EXPECT_EQ(Shown("LabelFontSize"), labels[position]) << "position " << position;
    }
}

TEST_F(PanelLoadTest, ARecordThatSaysFirstUseIsReadButElevenCheckBoxesTakeFixedValues)
{
    // Every check box stored the other way round from its first-use value.
    TStoredRecord()
        .Set("FirstUse", 1)
        .Set("Speed", 1)
        .Set("Density", 7)
        .Set("CustomText", "rain")
        .Set("FontName", "Tahoma")
        .Set("CellSize", 5)
        .Set("FontBold", 0)
        .Set("FontMirror", 0)
        .Set("FontFlash", 0)
        .Set("TextA1", 0)
        .Set("TextA2", 0)
        .Set("TextA3", 1)
        .Set("TextA4", 1)
        .Set("TextA5", 1)
        .Set("TextA6", 1)
        .Set("TextA7", 1)
        .Set("Idle", 1)
        .StoreIn(Store);
    MakeForm();
    // Numbers and texts come from the record, such as CellSize 5 shown as 48, while the boxes
    // ignore it. CheckBoxProcIdle shows 0 here although 1 is stored, and although it shows 1 when
    // there is no key at all.
    ExpectShown({ { "TrackBarPriority", "1" }, { "TrackBarDensity", "7" }, { "TextCustom", "rain" },
        { "ComboBoxFonts", "Tahoma" }, { "LabelFontSize", "48" }, { "CheckBoxBold", "1" }, { "CheckBoxMirror", "1" },
        { "CheckBoxFlash", "1" }, { "CheckBoxA1", "1" }, { "CheckBoxA2", "1" }, { "CheckBoxA3", "0" },
        { "CheckBoxA4", "0" }, { "CheckBoxA5", "0" }, { "CheckBoxA6", "0" }, { "CheckBoxA7", "0" },
        { "CheckBoxProcIdle", "0" } });
    // TextA7 is stored as 1, but the controls follow the 0 the box really shows.
    EXPECT_EQ(CustomControlsEnabled(), AllDisabled);
}

TEST_F(PanelLoadTest, EmptyTextsShowTheirStandInsAndAnUninstalledFontSelectsNothing)
{
    TStoredRecord().Set("CustomText", "").Set("FontName", "").StoreIn(Store);
    MakeForm();
    EXPECT_EQ(Shown("TextCustom"), "TARVEX");
    EXPECT_EQ(Shown("ComboBoxFonts"), "Courier New");
    EXPECT_EQ(Part<TComboBox>("ComboBoxFonts").ItemIndex(), 1);

    Store.Clear();
    TStoredRecord().Set("FontName", "Lucida Console").StoreIn(Store);
    MakeForm();
    EXPECT_EQ(Part<TComboBox>("ComboBoxFonts").ItemIndex(), 2);

    Store.Clear();
    TStoredRecord().Set("FontName", "Comic Sans MS").StoreIn(Store);
    MakeForm();
    EXPECT_EQ(Part<TComboBox>("ComboBoxFonts").ItemIndex(), -1);
    EXPECT_EQ(Shown("ComboBoxFonts"), "");
}

// A record whose every value differs from what the panel shows as
// designed, broken at each value in turn: everything before the broken
// value shows the record, everything from it on stays as designed.
TEST_F(PanelLoadTest, AReadingThatFailsStopsThereAndLeavesTheRestAsDesigned)
{
    struct TShownValue {
        const char* Value;
        const char* Control;
        const char* FromRecord;
        const char* AsDesigned;
    };
    // The rows must keep the record's reading order, because the loop below treats every row after
    // the broken one as unread. CellSize has two rows since one value sets both the bar and its
    // label.
    const TShownValue values[] {
        { "Speed", "TrackBarPriority", "1", "0" },
        { "Tracers", "TrackBarTracers", "3", "0" },
        { "Erasers", "TrackBarErasers", "4", "0" },
        { "Density", "TrackBarDensity", "6", "0" },
        { "Scrolling", "TrackBarScroll", "1", "0" },
        { "Shocks", "TrackBarShocks", "5", "0" },
        { "CustomSubtle", "TrackBarSubtle", "7", "0" },
        { "CustomOften", "TrackBarOften", "8", "0" },
        { "CellSize", "TrackBarSize", "0", "3" },
        { "CellSize", "LabelFontSize", "8", "00" },
        { "CustomText", "TextCustom", "rain", "TARVEX" },
        { "FontName", "ComboBoxFonts", "Arial", "Courier New" },
        { "FontBold", "CheckBoxBold", "1", "0" },
        { "FontMirror", "CheckBoxMirror", "1", "0" },
        { "FontFlash", "CheckBoxFlash", "1", "0" },
        { "TextA1", "CheckBoxA1", "1", "0" },
        { "TextA2", "CheckBoxA2", "1", "0" },
        { "TextA3", "CheckBoxA3", "1", "0" },
        { "TextA4", "CheckBoxA4", "1", "0" },
        { "TextA5", "CheckBoxA5", "1", "0" },
        { "TextA6", "CheckBoxA6", "1", "0" },
        { "TextA7", "CheckBoxA7", "1", "0" },
        { "Idle", "CheckBoxProcIdle", "1", "0" },
    };
    TStoredRecord record;
    // Each value must differ from its designed one, or a row could not tell read from unread. That
    // is why CellSize is 0 here: 3 is the designed position.
    record.Set("Speed", 1).Set("Tracers", 3).Set("Erasers", 4).Set("Density", 6).Set("Scrolling", 1);
    record.Set("Shocks", 5).Set("CustomSubtle", 7).Set("CustomOften", 8).Set("CellSize", 0);
    record.Set("CustomText", "rain").Set("FontName", "Arial");
    for (const char* flag : { "FontBold", "FontMirror", "FontFlash", "TextA1", "TextA2", "TextA3", "TextA4", "TextA5",
             "TextA6", "TextA7", "Idle" })
        record.Set(flag, 1);

    for (const auto& entry : Settings::Values) {
        SCOPED_TRACE(testing::Message() << "broken at " << entry.Name);
        // A fresh copy each round, so that exactly one value is broken at a time.
        TStoredRecord broken = record;
        // A missing string reads as empty, so a string breaks by its kind.
        if (entry.Kind == Settings::TValueKind::vkString)
            broken.Set(entry.Name, 7);
        else
            broken.Remove(entry.Name);
        // A removed value would otherwise survive from the round before and the reading would not
        // fail.
        Store.Clear();
        broken.StoreIn(Store);
        MakeForm();

        // FirstUse has no control and so no row. When it is the broken value nothing after it is
        // read, and every row must be as designed from the start.
        bool reached = entry.Setting == Settings::TSetting::FirstUse;
        for (const TShownValue& value : values) {
            // Once true it stays true for the rest of the rows. Broken at Density, the first three
            // bars show 1, 3 and 4 from the record, and everything from TrackBarDensity on shows
            // its designed value.
            reached = reached || value.Value == entry.Name;
            EXPECT_EQ(Shown(value.Control), reached ? value.AsDesigned : value.FromRecord) << value.Control;
        }
    }
}

// The custom controls follow the check box once it has been read, and
// stay enabled as designed when the reading stops before it.
TEST_F(PanelLoadTest, CustomControlsFollowTheCheckBoxOnlyOnceItHasBeenRead)
{
    TStoredRecord record;
    record.Set("TextA7", 0);
    record.StoreIn(Store);
    MakeForm();
    EXPECT_EQ(CustomControlsEnabled(), AllDisabled);

    Store.Clear();
    // A string where a number belongs makes the reading fail at TextA6, just before TextA7. The
    // box is unchecked by design too, so the enabled controls show that reading the box, not its
    // state alone, is what disables them.
    TStoredRecord(record).Set("TextA6", "x").StoreIn(Store);
    MakeForm();
    EXPECT_EQ(CustomControlsEnabled(), AllEnabled);
}

TEST_F(PanelLoadTest, ClickingTheCustomCheckBoxSwitchesItsControlsButNotTheGroup)
{
    MakeForm();
    auto& custom = Part<TCheckBox>("CheckBoxA7");
    // Each click flips the box, so a checked start would turn both expectations below around.
    ASSERT_FALSE(custom.Checked());
    custom.Click();
    EXPECT_EQ(CustomControlsEnabled(), AllEnabled);
    custom.Click();
    EXPECT_EQ(CustomControlsEnabled(), AllDisabled);
    // Checked while the seven are disabled, so it shows they were switched one by one and not
    // through their group.
    EXPECT_TRUE(Part<TGroupBox>("GroupBoxCustom").Enabled());
}

} // namespace
} // namespace Tarvex::Testing
