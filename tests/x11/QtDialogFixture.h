#pragma once

// Form1 on the Qt dialog host, as the program makes it, with helpers to
// find the widgets by their controls' names and to run the whole program.

#include "app/AppTestSupport.h"
#include "x11/QtTestPlatform.h"

#include <QApplication>
#include <QWidget>

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

namespace Tarvex::Testing {

class QtDialogFixture : public ::testing::Test {
protected:
    QtDialogFixture() { Platform.HeadlessScreen().SetFonts({ "Tahoma", "Courier New", "Lucida Console", "Arial" }); }
    // The forms go while the platform they use is whole.
    ~QtDialogFixture() override { Application.reset(); }

    // Form1 for the command line, shown as the loop shows it, with one turn
    // of the loop run; nothing else runs unless the test makes it.
    TForm1& ShowForm(std::vector<std::string> arguments = { "/c" })
    {
        Application = std::make_unique<TApplication>(Platform, std::move(arguments));
        Application->Initialize();
        Application->SetTitle("Tarvex");
        Form = Application->CreateForm<TForm1>();
        Form->ShowForm();
        Turn();
        return *Form;
    }

    void Turn() { Platform.ApplicationHost().DispatchEvents(); }

    QWidget* Window() const { return QWidget::find(static_cast<WId>(Form->Handle())); }

    template <typename W = QWidget> W* Widget(std::string_view name) const
    {
        return Window()->findChild<W*>(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
    }

    template <typename T> T& Part(std::string_view name) { return FindTyped<T>(*Form, name); }

    // Runs the program to its end, feeding it the steps from its idle
    // turns; one still running well after its last step is ended and the
    // test fails, so a close that does not happen shows as a failure.
    void RunProgram(std::vector<std::string> arguments, std::vector<TStep> steps)
    {
        TWatchdog watchdog("the program run");
        std::size_t next = 0;
        auto lastStep = std::chrono::steady_clock::now();
        StepsDone = 0;
        Tarvex(Platform, std::move(arguments), [&](TApplication& application) {
            Form = dynamic_cast<TForm1*>(application.MainForm());
            if (next < steps.size()) {
                if (steps[next](application)) {
                    StepsDone = ++next;
                    lastStep = std::chrono::steady_clock::now();
                }
                return;
            }
            if (std::chrono::steady_clock::now() - lastStep > std::chrono::seconds(5)) {
                ADD_FAILURE() << "the program did not end after its driver's last step";
                application.Terminate();
            }
        });
        Form = nullptr;
    }

    // A step that waits until the dialog is on the screen with the engine
    // running behind it.
    TStep UntilDialogUp()
    {
        return [this](TApplication& application) {
            const QWidget* window = QWidget::find(static_cast<WId>(MainForm(application).Handle()));
            return window != nullptr && window->isVisible() && Platform.MainThread().CallsRun() > 0;
        };
    }

    TRecordingStore Store;
    TWatchedRandom Random;
    TQtTestPlatform Platform { Store, Random };
    std::unique_ptr<TApplication> Application;
    TForm1* Form { nullptr };
    std::size_t StepsDone { 0 };
};

} // namespace Tarvex::Testing
