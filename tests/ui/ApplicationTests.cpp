/*
 * Drives the application object and its message loop against a fake platform that records what
 * happens to it. Forms are made through CreateForm, which fires OnCreate and settles the main
 * form; Run then shows that form and turns until something ends it. Tests steer the loop from
 * inside, by queueing events from the idle handler or by handing work over from a second thread.
 * Afterwards they read the log, the dialog errors and the host's record of turns, waits and
 * destroyed windows. A loop that failed to end would hang the test, so several tests hold a
 * watchdog.
 */
#include "platform/ui/Application.h"
#include "platform/ui/Form.h"
#include "platform/ui/resource/FormResource.h"
#include "support/Watchdog.h"
#include "ui/FakePlatform.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace Tarvex {
namespace {

using TLog = std::vector<std::string>;

// Notes, when the resource has been read, whether the application has a
// main form yet.
class TStartWatcher final : public TComponent {
public:
    TStartWatcher(TComponent* owner, TApplication& app, TLog& log)
        : TComponent(owner)
        , m_app(app)
        , m_log(log)
    {
    }
    // Loaded comes once the resource has been read, so the log entry fixes where reading stands
    // relative to OnCreate and the choice of the main form.
    void Loaded() override
    {
        TComponent::Loaded();
        m_log.push_back(std::string("loaded, main form ") + (m_app.MainForm() ? "set" : "none"));
    }

private:
    TApplication& m_app;
    TLog& m_log;
};

// A form that reads its layout in its constructor, as the program's does.
class TStartForm final : public TForm {
public:
    TStartForm(TComponent* owner, TFakePlatform& platform, TLog& log)
        : TForm(owner, platform.Host, nullptr)
    {
        // Application() is used while the form is still under construction, so it must already
        // give the application at this point.
        auto& app = *Application();
        TComponentClasses classes;
        classes.Register("TStartWatcher", [&](TComponent* o) { return MakeOwned<TStartWatcher>(o, app, log); });
        THandlerTable handlers;
        // The reader only ties this handler to OnCreate by its name. It runs later, when
        // CreateForm fires the event after the constructor has returned.
        handlers.Add("FormCreate", TNotifyEvent([&app, &log](TObject&) {
            log.push_back(std::string("create, main form ") + (app.MainForm() ? "set" : "none"));
        }));
        ReadFormResource(*this,
            "object Form1: TStartForm\n  OnCreate = FormCreate\n"
            "  object Watcher: TStartWatcher\n  end\nend\n",
            handlers, classes);
    }
};

TEST(ApplicationTest, CreateFormReadsTheResourceThenFiresOnCreateThenSetsTheMainForm)
{
    TFakePlatform platform;
    TApplication app(platform, {});
    TLog log;
    TStartForm* form = app.CreateForm<TStartForm>(platform, log);
    // Both entries say "none": the resource is read inside the constructor, OnCreate follows, and
    // only then does the form become the main one.
    EXPECT_EQ(log, (TLog { "loaded, main form none", "create, main form none" }));
    EXPECT_EQ(app.MainForm(), form);
    EXPECT_EQ(form->Owner(), &app);
    // A second form gets the same owner but does not take over as main form; the first one keeps
    // that place.
    TForm* second = app.CreateForm<TForm>(platform.Host, nullptr);
    EXPECT_EQ(app.MainForm(), form);
    EXPECT_EQ(second->Application(), &app);
}

TEST(ApplicationTest, AnErrorInOnCreateIsReportedAndTheFormStillBecomesMain)
{
    TFakePlatform platform;
    TApplication app(platform, {});
    struct TFailingForm : TForm {
        TFailingForm(TComponent* owner, TFormHost& host)
            : TForm(owner, host, nullptr)
        {
            // Set in the constructor, so it is in place when CreateForm fires the event. The
            // exception must end up in the error dialog and not reach the caller.
            OnCreate = [](TObject&) { throw std::runtime_error("no settings"); };
        }
    };
    TForm* form = app.CreateForm<TFailingForm>(platform.Host);
    EXPECT_EQ(platform.DialogBoxes.Errors, (std::vector<std::string> { "no settings" }));
    EXPECT_EQ(app.MainForm(), form);
}

TEST(ApplicationTest, RunShowsTheMainFormAndReturnsWhenAHandlerEndsIt)
{
    TWatchdog watchdog("the message loop");
    TFakePlatform platform;
    TApplication app(platform, {});
    TForm* form = app.CreateForm<TForm>(platform.Host, nullptr);
    TLog log;
    // The lookup gives false for a form that the host has not recorded, so "yes" proves that the
    // window was shown before OnShow fired.
    form->OnShow = [&](TObject&) {
        log.push_back(std::string("show, window shown ") + (platform.Host.Shown[form] ? "yes" : "no"));
    };
    // Closing the main form is the only thing here that ends the loop; nothing calls Terminate
    // directly.
    form->OnKeyDown = [&](TObject&, std::uint16_t& key, TShiftState) {
        if (key == 27)
            form->Close();
    };
    int idle = 0;
    // The key is queued on the third idle call, so the loop must have come round at least that
    // often before it can end. Later calls may still follow, which is why the count is checked
    // only as a minimum.
    app.OnIdle = [&] {
        if (++idle == 3) // a key arrives after a few turns of the loop
            platform.Host.Events.push_back([&] { form->InputKeyDown(27, 0); });
    };
    app.Run();
    EXPECT_EQ(log, (TLog { "show, window shown yes" }));
    EXPECT_TRUE(app.Terminated());
    EXPECT_FALSE(form->Visible());
    EXPECT_GE(idle, 3);
}

TEST(ApplicationTest, AnEndRequestedBeforeRunStillShowsTheMainForm)
{
    TFakePlatform platform;
    TApplication app(platform, {});
    TForm* form = app.CreateForm<TForm>(platform.Host, nullptr);
    int shows = 0;
    form->OnShow = [&](TObject&) { ++shows; };
    // The request is already there when Run begins. Run must neither forget it, or it would not
    // return, nor act on it before the main form has been shown once.
    app.Terminate();
    app.Run();
    EXPECT_EQ(shows, 1);
    EXPECT_TRUE(platform.Host.Shown.at(form));
}

TEST(ApplicationTest, AMinimisedMainFormIsNotShown)
{
    TFakePlatform platform;
    TApplication app(platform, {});
    TForm* form = app.CreateForm<TForm>(platform.Host, nullptr);
    form->SetWindowState(TWindowState::wsMinimized);
    int shows = 0;
    form->OnShow = [&](TObject&) { ++shows; };
    // Ends Run right after its start, so the test sees only what Run does with the minimised form.
    app.Terminate();
    app.Run();
    EXPECT_TRUE(app.Minimized());
    EXPECT_EQ(shows, 0);
    EXPECT_FALSE(form->Visible());
}

// With no main form Run must not enter the loop, so the idle handler is never called even though
// nothing has asked for an end.
TEST(ApplicationTest, RunWithoutAMainFormReturnsAtOnce)
{
    TFakePlatform platform;
    TApplication app(platform, {});
    int idle = 0;
    app.OnIdle = [&] { ++idle; };
    app.Run();
    EXPECT_EQ(idle, 0);
}

TEST(ApplicationTest, AHandOffFromAWorkerRunsInsideTheLoop)
{
    TWatchdog watchdog("a hand-off to the message loop");
    TFakePlatform platform;
    TApplication app(platform, {});
    app.CreateForm<TForm>(platform.Host, nullptr);
    const std::thread::id mainThread = std::this_thread::get_id();
    std::thread::id ranOn;
    // Starts as the opposite of the expected result, so Ran can come only from the call itself.
    TMainThreadQueue::THandOff result = TMainThreadQueue::THandOff::Abandoned;
    // The call returns a result that says whether the work ran, so the worker waits in it until
    // the loop has served it. The work itself ends the loop, and both variables are read only
    // after the join.
    std::thread worker([&] {
        result = platform.Queue.RunAsMainThread(&app, [&] {
            ranOn = std::this_thread::get_id();
            app.Terminate();
        });
    });
    app.Run();
    worker.join();
    EXPECT_EQ(result, TMainThreadQueue::THandOff::Ran);
    EXPECT_EQ(ranOn, mainThread);
}

TEST(ApplicationTest, AfterAFrameTheLoopWaitsWithoutLookingAtTheQueueAgain)
{
    TWatchdog watchdog("hand-offs to the message loop");
    TFakePlatform platform;
    TApplication app(platform, {});
    app.CreateForm<TForm>(platform.Host, nullptr);
    constexpr int Frames = 3;
    std::thread worker([&] {
        for (int i = 1; i <= Frames; ++i) {
            // Each call waits for its work, so frames arrive one at a time. The last one ends the
            // loop from within. The number is captured by value because the work runs on the other
            // thread.
            platform.Queue.RunAsMainThread(&app, [&, i] {
                platform.Host.Turns.push_back("frame");
                if (i == Frames)
                    app.Terminate();
            });
        }
    });
    app.Run();
    worker.join();

    // Waits that time out add turns of their own; what matters is what
    // follows each frame.
    std::vector<std::string>& turns = platform.Host.Turns;
    int frames = 0;
    // The record should hold "frame", "look", "wait" for each frame: one look at the queue after
    // the work, then a wait. A second "look" in place of the "wait" would be the needless turn.
    for (std::size_t i = 0; i < turns.size(); ++i) {
        if (turns[i] != "frame")
            continue;
        ++frames;
        ASSERT_LT(i + 1, turns.size());
        EXPECT_EQ(turns[i + 1], "look") << "frame " << frames;
        // After the last frame the loop has been told to end, so no wait needs to follow it.
        if (frames < Frames) {
            ASSERT_LT(i + 2, turns.size());
            EXPECT_EQ(turns[i + 2], "wait") << "frame " << frames;
        }
    }
    EXPECT_EQ(frames, Frames);
}

// An idle handler needs the loop to come round while nothing happens;
// without one a timed wait would only wake the thread for nothing.
TEST(ApplicationTest, OnlyAnIdleHandlerBoundsTheLoopsWaits)
{
    for (const bool withIdle : { false, true }) {
        SCOPED_TRACE(withIdle ? "with an idle handler" : "without one");
        TWatchdog watchdog("hand-offs to the message loop");
        TFakePlatform platform;
        TApplication app(platform, {});
        app.CreateForm<TForm>(platform.Host, nullptr);
        if (withIdle)
            app.OnIdle = [] {};
        std::thread worker([&] {
            // The first hand-off leaves the loop running and the second ends it, so the loop goes
            // on past the first piece of work.
            for (int i = 1; i <= 2; ++i)
                platform.Queue.RunAsMainThread(&app, [&, i] {
                    if (i == 2)
                        app.Terminate();
                });
        });
        app.Run();
        worker.join();
        const std::vector<int>& waits = platform.Host.WaitTimeouts;
        // Without this an empty list would let the loop below pass with nothing checked.
        ASSERT_FALSE(waits.empty());
        // A negative timeout is a wait without limit. With an idle handler each wait must have a
        // bound, and without one none may.
        for (const int timeout : waits) {
            if (withIdle)
                EXPECT_GE(timeout, 0);
            else
                EXPECT_LT(timeout, 0);
        }
    }
}

TEST(ApplicationTest, ErrorsInTheLoopAreReportedAndTheLoopGoesOn)
{
    TWatchdog watchdog("the message loop");
    TFakePlatform platform;
    TApplication app(platform, {});
    TForm* form = app.CreateForm<TForm>(platform.Host, nullptr);
    // Gives the form an area, so the press at (5, 5) lies inside it.
    form->SetBounds(0, 0, 100, 100);
    // An int is not a std::exception and carries no text, so it must be reported as "Unknown
    // error".
    form->OnMouseDown = [](TObject&, TMouseButton, TShiftState, int, int) { throw 42; };
    int idle = 0;
    // The first call throws, the second queues the mouse press whose handler throws 42, the third
    // does nothing, and the fourth ends the loop. Counting comes before the throw, so the first
    // error is not repeated.
    app.OnIdle = [&] {
        ++idle;
        if (idle == 1)
            throw std::runtime_error("idle failed");
        if (idle == 2)
            platform.Host.Events.push_back([&] { form->InputMouseDown(TMouseButton::mbLeft, 0, 5, 5); });
        if (idle == 4)
            app.Terminate();
    };
    app.Run();
    EXPECT_EQ(platform.DialogBoxes.Errors, (std::vector<std::string> { "idle failed", "Unknown error" }));
    EXPECT_EQ(idle, 4);
}

TEST(ApplicationTest, TitleFollowsToTheApplicationWindowWhichGoesAfterTheForms)
{
    TFakePlatform platform;
    // Kept outside the block, because the handles are compared after the application and its forms
    // are gone.
    TWindowHandle formWindow = 0;
    TWindowHandle appWindow = 0;
    {
        TApplication app(platform, {});
        // No application window has been made yet, so the title has to be kept and passed on by
        // Initialize.
        app.SetTitle("Early");
        app.Initialize();
        EXPECT_EQ(platform.Host.ApplicationTitle, "Early");
        app.SetTitle("Tarvex");
        EXPECT_EQ(platform.Host.ApplicationTitle, "Tarvex");
        appWindow = app.Handle();
        EXPECT_EQ(appWindow, platform.Host.ApplicationWindow);
        formWindow = app.CreateForm<TForm>(platform.Host, nullptr)->Handle();
    }
    // The form's window must be destroyed first and the application's own window last.
    EXPECT_EQ(platform.Host.Destroyed, (std::vector<TWindowHandle> { formWindow, appWindow }));
}

TEST(ApplicationTest, ParamStrCountsFromOneAndIsEmptyOutsideTheArguments)
{
    TFakePlatform platform;
    TApplication app(platform, { "/p", "1234" });
    EXPECT_EQ(app.ParamCount(), 2);
    // Index 0 gives an empty string and not the program's name. With two arguments, 3 and -1 lie
    // outside and give an empty string as well.
    const std::pair<int, const char*> cases[] = { { 0, "" }, { 1, "/p" }, { 2, "1234" }, { 3, "" }, { -1, "" } };
    for (auto [index, expected] : cases)
        EXPECT_EQ(app.ParamStr(index), expected) << index;
}

} // namespace
} // namespace Tarvex
