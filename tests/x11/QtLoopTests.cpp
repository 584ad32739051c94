// Qt's loop as the application's: the wait ends for a worker's hand-off,
// hand-offs run while a message box is open, message boxes are the
// standard ones, and a form's widget shows the form's surface.

#include "x11/QtDialogFixture.h"

#include "platform/ui/Form.h"

#include <QImage>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>

namespace Tarvex::Testing {
namespace {

using QtLoopTest = QtDialogFixture;

TEST_F(QtLoopTest, AWorkersHandOffEndsTheWait)
{
    Platform.ApplicationHost().DispatchEvents();
    std::atomic<bool> ran { false };
    std::thread worker([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        Platform.MainThread().RunAsMainThread(this, [&] { ran = true; });
    });
    {
        TWatchdog watchdog("a wait without a timeout");
        Platform.ApplicationHost().WaitForEvents(Platform.MainThread(), -1);
        Platform.MainThread().RunPending();
    }
    worker.join();
    EXPECT_TRUE(ran);
}

struct TBoxCase {
    const char* Name;
    std::function<void(TDialogs&)> Show;
    const char* Caption;
    QMessageBox::Icon Icon;
};

TEST_F(QtLoopTest, MessageBoxesAreModalWithOneOkAndHandOffsRunWhileOneIsOpen)
{
    const TBoxCase cases[] = {
        { "information", [](TDialogs& d) { d.ShowInformation("Saved."); }, "Information", QMessageBox::Information },
        { "error", [](TDialogs& d) { d.ShowError("Saved."); }, "Error", QMessageBox::Critical },
    };
    // Qt runs before the test's own timers are made.
    Platform.ApplicationHost().DispatchEvents();
    for (const TBoxCase& expected : cases) {
        SCOPED_TRACE(expected.Name);
        TWatchdog watchdog("a message box");
        std::atomic<bool> ran { false };
        std::thread worker;
        QString caption;
        QString text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        int buttons = 0;
        const std::thread::id mainThread = std::this_thread::get_id();
        bool ranOnMainThread = false;
        // While the box is open: a worker hands a call to the main thread,
        // and the box is closed once the call has run.
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr)
                return;
            if (!worker.joinable()) {
                caption = box->windowTitle();
                text = box->text();
                icon = box->icon();
                buttons = static_cast<int>(box->buttons().size());
                worker = std::thread([&] {
                    Platform.MainThread().RunAsMainThread(this, [&] {
                        ranOnMainThread = std::this_thread::get_id() == mainThread;
                        ran = true;
                    });
                });
            }
            if (ran)
                box->done(QMessageBox::Ok);
        });
        watch.start(5);
        // Shown from a window event, as a handler shows one.
        QTimer::singleShot(0, [&] { expected.Show(Platform.Dialogs()); });
        Platform.ApplicationHost().DispatchEvents();
        watch.stop();
        if (worker.joinable())
            worker.join();
        EXPECT_TRUE(ran);
        EXPECT_TRUE(ranOnMainThread);
        EXPECT_EQ(caption, expected.Caption);
        EXPECT_EQ(text, "Saved.");
        EXPECT_EQ(icon, expected.Icon);
        EXPECT_EQ(buttons, 1);
    }
}

TEST_F(QtLoopTest, AFormsWidgetShowsItsSurface)
{
    TForm form(nullptr, Platform.Forms(), &Platform.Glyphs());
    form.SetBounds(10, 10, 40, 20);
    TSurface& surface = form.Canvas().Surface();
    surface.Fill(TRect { 0, 0, 20, 20 }, 0xFF0000);
    surface.Fill(TRect { 20, 0, 40, 20 }, 0x123456);
    surface.SetPixel(39, 19, 0x00FF00);
    form.ShowForm();
    Platform.ApplicationHost().DispatchEvents();
    QWidget* window = QWidget::find(static_cast<WId>(form.Handle()));
    ASSERT_NE(window, nullptr);
    const QImage picture = window->grab().toImage();
    ASSERT_EQ(picture.size(), QSize(40, 20));
    EXPECT_EQ(picture.pixelColor(0, 0), QColor(0xFF, 0, 0));
    EXPECT_EQ(picture.pixelColor(19, 19), QColor(0xFF, 0, 0));
    EXPECT_EQ(picture.pixelColor(20, 0), QColor(0x12, 0x34, 0x56));
    EXPECT_EQ(picture.pixelColor(39, 19), QColor(0, 0xFF, 0));
    // A sizeable form resized by the window system: the model follows.
    window->resize(60, 30);
    Platform.ApplicationHost().DispatchEvents();
    EXPECT_EQ(form.Width(), 60);
    EXPECT_EQ(form.ClientHeight(), 30);
}

} // namespace
} // namespace Tarvex::Testing
