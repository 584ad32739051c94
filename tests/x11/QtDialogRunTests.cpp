// The configuration dialog in the running program on Qt's loop: how it
// ends (what OK stores, that every other way stores nothing, SIGTERM
// included), and the keys and focus as the form's own.

#include "x11/QtDialogFixture.h"

#include "platform/ui/Button.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/TrackBar.h"

#include <QCheckBox>
#include <QPushButton>
#include <QSlider>
#include <QTest>

#include <csignal>
#include <functional>

namespace Tarvex::Testing {
namespace {

using QtDialogRunTest = QtDialogFixture;

// Looks the widget up afresh at each call, through the native handle of the running program's main
// form, so a step gets the widget that exists when it runs. A window already gone or a name no
// child has gives null.
QWidget* Find(TApplication& application, const char* name)
{
    QWidget* window = QWidget::find(static_cast<WId>(MainForm(application).Handle()));
    return window != nullptr ? window->findChild<QWidget*>(name) : nullptr;
}

struct TEndCase {
    const char* Name;
    // Runs as a step inside the program. The cases are built before any form exists, so each
    // action takes the application and finds its widget when called.
    std::function<void(TApplication&)> End;
    bool Stores;
};

TEST_F(QtDialogRunTest, OnlyOkStoresTheSettingsEveryOtherEndStoresNothing)
{
    const TEndCase cases[] = {
        { "OK clicked", [](TApplication& a) { QTest::mouseClick(Find(a, "Button1"), Qt::LeftButton); }, true },
        { "Enter on the focused OK", [](TApplication& a) { QTest::keyClick(Find(a, "Button1"), Qt::Key_Return); },
            true },
        { "Cancel clicked", [](TApplication& a) { QTest::mouseClick(Find(a, "butCancel"), Qt::LeftButton); }, false },
        { "Escape", [](TApplication& a) { QTest::keyClick(Find(a, "TrackBarSize"), Qt::Key_Escape); }, false },
        { "the window's close button",
            [](TApplication& a) { QWidget::find(static_cast<WId>(MainForm(a).Handle()))->close(); }, false },
        { "SIGTERM", [](TApplication&) { std::raise(SIGTERM); }, false },
    };
    for (const TEndCase& ending : cases) {
        SCOPED_TRACE(ending.Name);
        // Every case starts from the same stored record. Storing it is itself written to the
        // store, so the log is cleared afterwards; in the other order the seeding would count as
        // the dialog's writes.
        TStoredRecord().StoreIn(Store);
        Store.Writes.clear();
        // The Right key takes the size from 3 to 4 before the dialog ends, so there is a change
        // for OK to store and for the other ends to drop.
        RunProgram({ "/c" },
            { UntilDialogUp(), Do([](TApplication& a) { QTest::keyClick(Find(a, "TrackBarSize"), Qt::Key_Right); }),
                Do(ending.End) });
        // All three steps must have run: a program that quit early would leave the log empty and
        // pass the cases that store nothing.
        EXPECT_EQ(StepsDone, 3u);
        if (ending.Stores) {
            // OK writes as many values as there are settings, not just the one that changed.
            EXPECT_EQ(Store.Writes.size(), Settings::Values.size());
            EXPECT_EQ(Store.Get(Settings::KeyPath, "CellSize"), Dword(4));
        } else {
            EXPECT_TRUE(Store.Writes.empty());
        }
    }
}

TEST_F(QtDialogRunTest, TabMovesTheFocusInTheModelsTabOrderAndQtsFocusFollows)
{
    ShowForm();
    EXPECT_EQ(Form->ActiveControl(), &Part<TButton>("Button1"));
    EXPECT_EQ(QApplication::focusWidget(), Widget("Button1"));
    const char* order[] = { "CheckBoxMirror", "ComboBoxFonts", "TrackBarSize", "CheckBoxBold" };
    for (const char* name : order) {
        // The key goes to whatever Qt has focused, so each step starts from where the last one
        // really left the focus.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(Form->ActiveControl(), &Part<TWinControl>(name)) << name;
        EXPECT_EQ(QApplication::focusWidget(), Widget(name)) << name;
    }
    // Shift+Tab arrives in Qt as Backtab. After four Tabs the focus is on the bold box, so one
    // step back is the size slider.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(Form->ActiveControl(), &Part<TWinControl>("TrackBarSize"));
    EXPECT_EQ(QApplication::focusWidget(), Widget("TrackBarSize"));
    // The slider took no Tab of its own on the way.
    EXPECT_EQ(Part<TTrackBar>("TrackBarSize").Position(), 3);
}

TEST_F(QtDialogRunTest, AClickMovesTheModelsFocusAndSpaceTogglesTheFocusedBoxOnce)
{
    ShowForm();
    auto* flash = Widget<QCheckBox>("CheckBoxFlash");
    // Six pixels in at mid-height lands on the box itself; the widget's centre may lie beyond its
    // label, where a check box takes no click.
    QTest::mouseClick(flash, Qt::LeftButton, {}, QPoint(6, flash->height() / 2));
    EXPECT_EQ(Form->ActiveControl(), &Part<TWinControl>("CheckBoxFlash"));
    // Read after the click, so the test needs no particular starting state. A key handled twice
    // would bring the value back to this one and fail below.
    const bool before = Part<TCheckBox>("CheckBoxFlash").Checked();
    EXPECT_EQ(flash->isChecked(), before);
    QTest::keyClick(flash, Qt::Key_Space);
    EXPECT_EQ(Part<TCheckBox>("CheckBoxFlash").Checked(), !before);
    EXPECT_EQ(flash->isChecked(), !before);
}

} // namespace
} // namespace Tarvex::Testing
