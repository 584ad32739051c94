// The configuration dialog as Qt widgets: each control of the panel as a
// widget of its kind where the model puts it, the user's changes in the
// model, the model's values (stored ones clamped) in the widgets.

#include "x11/QtDialogFixture.h"

#include "platform/ui/CheckBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"
#include "platform/ui/TrackBar.h"
#include "platform/x11/qt/QtFormWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QFrame>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QTest>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <unistd.h>

namespace Tarvex::Testing {
namespace {

using QtDialogWidgetTest = QtDialogFixture;

struct TWidgetCase {
    const char* Name;
    // Compared with the meta-object's class name, so a subclass declaring its own meta-object
    // would not match.
    const char* QtClass;
    int Left; // in the dialog's client area, where Panel2 lies at 0,0
    int Top;
};

TEST_F(QtDialogWidgetTest, EachControlOfThePanelIsAWidgetOfItsKindWhereTheModelPutsIt)
{
    ShowForm();
    const TWidgetCase cases[] = {
        { "Panel2", "QFrame", 0, 0 },
        { "GroupBox2", "QGroupBox", 8, 5 },
        { "ComboBoxFonts", "QComboBox", 62, 24 },
        { "CheckBoxBold", "QCheckBox", 64, 54 },
        { "TrackBarSize", "QSlider", 57, 93 },
        { "GroupBoxCustom", "QGroupBox", 44, 177 },
        { "TextCustom", "QLineEdit", 48, 192 },
        { "TrackBarPriority", "QSlider", 220, 214 },
        { "Button1", "QPushButton", 212, 289 },
        { "butCancel", "QPushButton", 300, 289 },
        { "Label13", "QLabel", 12, 317 },
    };
    for (const TWidgetCase& expected : cases) {
        SCOPED_TRACE(expected.Name);
        const QWidget* widget = Widget(expected.Name);
        // Ends the test at a missing widget, since the checks below dereference it.
        ASSERT_NE(widget, nullptr);
        EXPECT_STREQ(widget->metaObject()->className(), expected.QtClass);
        EXPECT_TRUE(widget->isVisible());
        const TControl& control = Part<TControl>(expected.Name);
        // The expected places are in the dialog's coordinates, however deep the widget is nested:
        // the custom text at 48,192 is 4 right of and 15 below its group box at 44,177. The size
        // is compared with the model's instead of a number in the table.
        EXPECT_EQ(widget->mapTo(Window(), QPoint(0, 0)), QPoint(expected.Left, expected.Top));
        EXPECT_EQ(widget->size(), QSize(control.Width(), control.Height()));
    }
    // The picture box is the form's own area.
    EXPECT_EQ(Widget("Image1"), nullptr);
    EXPECT_EQ(Widget<QGroupBox>("GroupBoxCustom")->title(), " Custom Characters ");
    EXPECT_EQ(Widget<QPushButton>("Button1")->text(), "OK");
    EXPECT_EQ(Widget<QSlider>("TrackBarSize")->tickPosition(), QSlider::TicksAbove);
}

TEST_F(QtDialogWidgetTest, TheDialogIsAFixedWindowOfThePanelsSizeCentredOnTheScreen)
{
    ShowForm();
    const QWidget* window = Window();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isWindow());
    EXPECT_EQ(window->windowType(), Qt::Dialog);
    EXPECT_EQ(window->windowTitle(), "Tarvex 3.0.1 - Configuration");
    EXPECT_EQ(window->size(), QSize(390, 337));
    // Equal minimum and maximum sizes are what keep the user from resizing the window.
    EXPECT_EQ(window->minimumSize(), window->maximumSize());
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // The client area's place: an X window is the client area.
    const QRect client = window->geometry();
    // Integer division drops the half pixel an odd remainder leaves: on a screen 800 high, (800 -
    // 337) / 2 gives 231, with 232 rows left below.
    EXPECT_EQ(client.topLeft(), QPoint((screen.width() - 390) / 2, (screen.height() - 337) / 2));
    // QRect's right() and bottom() name the last pixel inside, while the model's rectangle ends
    // one past it. With left at 100 and a width of 390, right() is 489 and the model has 490.
    EXPECT_EQ(Form->BoundsRect(), (TRect { client.left(), client.top(), client.right() + 1, client.bottom() + 1 }));

    // The host sees it through the facade as the form's window.
    const TX11WindowRecord* record = Platform.Api().Find(Form->Handle());
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->ClassName, "TarvexForm");
    EXPECT_EQ(record->Caption, "Tarvex 3.0.1 - Configuration");
    // Style words carry other bits too, so each flag is masked out instead of comparing the whole
    // word.
    EXPECT_NE(record->Style & Win32::WS_VISIBLE, 0);
    EXPECT_NE(record->ExStyle & Win32::WS_EX_DLGMODALFRAME, 0);
    EXPECT_EQ(Platform.Api().FindWindowA("TarvexForm", "Tarvex 3.0.1 - Configuration"), Form->Handle());
}

TEST_F(QtDialogWidgetTest, FontsAndTheLinkComeFromTheModel)
{
    ShowForm();
    const QLabel* link = Widget<QLabel>("Label13");
    // Tahoma where it is installed, else a face of close width that is.
    const QString family = link->font().family();
    // Which fonts are installed differs between machines, so the face must exist here, and must be
    // Tahoma just where Tahoma does.
    EXPECT_TRUE(QFontDatabase::hasFamily(family)) << family.toStdString();
    if (QFontDatabase::hasFamily("Tahoma")) {
        EXPECT_EQ(family, "Tahoma");
    }
    // A size in pixels keeps the text the same on screens of any resolution; a size in points
    // would scale with it.
    EXPECT_EQ(link->font().pixelSize(), 11);
    EXPECT_TRUE(link->font().underline());
    EXPECT_EQ(link->palette().color(QPalette::Active, QPalette::WindowText), QColor(0, 0, 255));
    EXPECT_EQ(link->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(link->text(), "https://tarvex.example/Downloads");
    EXPECT_EQ(Widget("butCancel")->font().family(), "Arial");
    // Controls other than the link keep a plain font and the arrow, so the link's look has not
    // spread to them.
    EXPECT_FALSE(Widget("TextCustom")->font().underline());
    EXPECT_EQ(Widget("Label20")->cursor().shape(), Qt::ArrowCursor);
    // The alignment also holds vertical flags, which the mask removes before the comparison.
    EXPECT_EQ(Widget<QLabel>("Label20")->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
}

TEST_F(QtDialogWidgetTest, TheUsersChangesReachTheModel)
{
    ShowForm();
    // The size slider moved by key: the model's position, and its OnChange
    // writing the size label.
    QSlider* size = Widget<QSlider>("TrackBarSize");
    // One step right from 3 gives 4, and the label must then show entry 4 of the size table, which
    // proves that the model's handler ran and its caption came back to a widget.
    QTest::keyClick(size, Qt::Key_Right);
    EXPECT_EQ(Part<TTrackBar>("TrackBarSize").Position(), 4);
    EXPECT_EQ(Widget<QLabel>("LabelFontSize")->text().toStdString(), std::to_string(TForm1::FontSizeTable[4]));

    // The custom box ticked: the model's click, which enables the custom text.
    QCheckBox* custom = Widget<QCheckBox>("CheckBoxA7");
    // The text has to start disabled, or finding it enabled after the click would prove nothing.
    ASSERT_FALSE(Widget("TextCustom")->isEnabled());
    QTest::mouseClick(custom, Qt::LeftButton, {}, QPoint(6, custom->height() / 2));
    EXPECT_TRUE(Part<TCheckBox>("CheckBoxA7").Checked());
    EXPECT_TRUE(custom->isChecked());
    EXPECT_TRUE(Widget("TextCustom")->isEnabled());

    // A font chosen from the list.
    QComboBox* fonts = Widget<QComboBox>("ComboBoxFonts");
    // The Down key moves relative to the current entry, so the expected font below holds just from
    // this starting point.
    ASSERT_EQ(fonts->currentText(), "Courier New");
    QTest::keyClick(fonts, Qt::Key_Down);
    EXPECT_EQ(fonts->currentText(), "Lucida Console");
    EXPECT_EQ(Part<TComboBox>("ComboBoxFonts").Text(), "Lucida Console");

    // Typing at the cursor, in the middle of the text.
    QLineEdit* text = Widget<QLineEdit>("TextCustom");
    text->setFocus();
    // The cursor stands between TAR and VEX. If the model's echo set the text anew after each key,
    // the cursor would jump to the end and the result would be TARxVEXy.
    text->setCursorPosition(3);
    QTest::keyClicks(text, "xy");
    EXPECT_EQ(text->text(), "TARxyVEX");
    EXPECT_EQ(Part<TEdit>("TextCustom").Text(), "TARxyVEX");
}

TEST_F(QtDialogWidgetTest, TheModelsChangesReachTheWidgetsWithoutFiringItsEvents)
{
    ShowForm();
    // The model's setters are called directly and the widgets read straight after, with no turn of
    // the event loop between, so the change has to reach them within the call.
    Part<TTrackBar>("TrackBarSize").SetPosition(7);
    Part<TEdit>("TextCustom").SetText("GLYPHS");
    Part<TCheckBox>("CheckBoxMirror").SetChecked(false);
    Part<TComboBox>("ComboBoxFonts").SetItemIndex(0);
    Part<TLabel>("Label20").SetCaption("90");
    EXPECT_EQ(Widget<QSlider>("TrackBarSize")->value(), 7);
    EXPECT_EQ(Widget<QLineEdit>("TextCustom")->text(), "GLYPHS");
    EXPECT_FALSE(Widget<QCheckBox>("CheckBoxMirror")->isChecked());
    EXPECT_EQ(Widget<QComboBox>("ComboBoxFonts")->currentText(), "Arial");
    EXPECT_EQ(Widget<QLabel>("Label20")->text(), "90");
    // Setting the position from code fires OnChange; the widget's echo of
    // it must not fire it again.
    EXPECT_EQ(Widget<QLabel>("LabelFontSize")->text().toStdString(), std::to_string(TForm1::FontSizeTable[7]));
    Part<TPanel>("Panel2").Hide();
    // A widget counts as visible just while its ancestors are, so hiding the panel alone hides the
    // text inside it.
    EXPECT_FALSE(Widget("TextCustom")->isVisible());
}

// A value put in the store under a setting's name, and the position its slider must show for it.
struct TClampCase {
    const char* Setting;
    std::int32_t Stored;
    const char* TrackBar;
    int Shown;
};

// Values too low and too high are both covered: -4 and 99 show as 9 in their sliders, -1 and 12 as
// 3. The 5 is within range and must come through unchanged.
TEST_F(QtDialogWidgetTest, StoredValuesOutOfRangeComeBackClampedInTheSliders)
{
    const TClampCase cases[] = {
        { "CustomSubtle", -4, "TrackBarSubtle", 9 },
        { "CustomOften", -1, "TrackBarOften", 3 },
        { "Density", 99, "TrackBarDensity", 9 },
        { "Speed", 12, "TrackBarPriority", 3 },
        { "CellSize", 5, "TrackBarSize", 5 },
    };
    TStoredRecord record;
    for (const TClampCase& value : cases)
        record.Set(value.Setting, value.Stored);
    // The record has to be in the store before the form is shown, because nothing after that loads
    // the settings again.
    record.StoreIn(Store);
    ShowForm();
    for (const TClampCase& expected : cases) {
        SCOPED_TRACE(expected.Setting);
        EXPECT_EQ(Widget<QSlider>(expected.TrackBar)->value(), expected.Shown);
    }
}

TEST_F(QtDialogWidgetTest, TheHostDrivesTheWindowThroughTheFacade)
{
    ShowForm();
    TX11Win32Api& api = Platform.Api();
    // One handle and one widget pointer serve the whole test, so hiding, showing and closing must
    // keep the same widget alive.
    const Win32::HWND handle = Form->Handle();
    QWidget* window = Window();
    api.EnableWindow(handle, 0);
    EXPECT_FALSE(window->isEnabled());
    api.EnableWindow(handle, 1);
    EXPECT_TRUE(window->isEnabled());
    api.ShowWindow(handle, Win32::SW_HIDE);
    EXPECT_FALSE(window->isVisible());
    api.ShowWindow(handle, Win32::SW_SHOW);
    EXPECT_TRUE(window->isVisible());
    // Closing goes through the window procedure to the form.
    api.SendMessage(handle, Win32::WM_CLOSE, 0, 0);
    EXPECT_FALSE(Form->Visible());
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(Application->Terminated());
}

// The desktop's opener is whatever xdg-open is first on the PATH: here one
// that notes the address it was given.
TEST_F(QtDialogWidgetTest, AClickOnTheLinkOpensItsAddress)
{
    // The process id in the name keeps test programs running side by side out of each other's
    // folder.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("tarvex-opener-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::filesystem::path opened = folder / "opened";
    {
        // The script writes to a second name and renames it, so the awaited file appears with its
        // content complete. The block closes the script before it is run.
        std::ofstream script(folder / "xdg-open");
        script << "#!/bin/sh\necho \"$1\" > '" << opened.string() << ".part' && mv '" << opened.string() << ".part' '"
               << opened.string() << "'\n";
    }
    // A file made by a stream is not executable, and the search along the PATH would pass it over.
    std::filesystem::permissions(folder / "xdg-open", std::filesystem::perms::owner_all);
    // Copied before the variable changes, as the pointer from getenv may not outlive setenv, and
    // null cannot become a string.
    const std::string path = std::getenv("PATH") != nullptr ? std::getenv("PATH") : "";
    // The folder goes first to win over an installed opener; the rest stays, since the script
    // itself needs mv.
    setenv("PATH", (folder.string() + ":" + path).c_str(), 1);

    ShowForm();
    QWidget* link = Widget("Label13");
    QTest::mouseClick(link, Qt::LeftButton, {}, QPoint(20, 5));
    {
        // The opener is a separate process that finishes in its own time. The loop has no limit of
        // its own, hence the watchdog around it.
        TWatchdog watchdog("the opener");
        while (!std::filesystem::exists(opened))
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // Restored after the wait, when the opener no longer needs the changed PATH.
    setenv("PATH", path.c_str(), 1);
    std::ifstream note(opened);
    std::string address;
    std::getline(note, address);
    // The address ends in a slash that the label's text lacks, so it cannot simply be the caption.
    EXPECT_EQ(address, "https://tarvex.example/Downloads/");
    std::filesystem::remove_all(folder);
}

} // namespace
} // namespace Tarvex::Testing
