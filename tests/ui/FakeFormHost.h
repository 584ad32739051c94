#pragma once

#include "platform/core/MainThreadQueue.h"
#include "platform/ui/ApplicationHost.h"
#include "platform/ui/Form.h"

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace Tarvex {

// A form and application host that only keeps books: windows made and
// destroyed (forms' and the application's in one list, in order), what was
// shown, the application window's title, the loop's looks at the queue and
// waits in order, and window events the test queues for DispatchEvents to
// run. Its forms are at the density a test sets, 96 to start.
class TFakeFormHost final : public TFormHost, public TApplicationHost {
public:
    TWindowHandle CreateFormWindow(TForm& form) override
    {
        ++WindowsCreated;
        const TWindowHandle handle = m_nextHandle++;
        Windows[&form] = handle;
        return handle;
    }
    void DestroyFormWindow(TForm& form) override
    {
        Destroyed.push_back(Windows.at(&form));
        Windows.erase(&form);
    }
    TSize FrameExtent(TFormBorderStyle style) const override
    {
        switch (style) {
        case TFormBorderStyle::bsNone:
            return { 0, 0 };
        case TFormBorderStyle::bsDialog:
            return { 6, 29 };
        default:
            return { 16, 39 };
        }
    }
    void ShowFormWindow(TForm& form, bool visible) override { Shown[&form] = visible; }
    int PixelsPerInch() const override { return Density; }
    TRect MaximizedBounds(TFormBorderStyle style) const override
    {
        return style == TFormBorderStyle::bsNone ? TRect { 0, 0, 1920, 1080 } : TRect { -8, -8, 1912, 1072 };
    }
    TWindowHandle CreateApplicationWindow(const std::string& title) override
    {
        ApplicationTitle = title;
        ApplicationWindow = m_nextHandle++;
        return ApplicationWindow;
    }
    void SetApplicationTitle(TWindowHandle window, const std::string& title) override
    {
        if (window == ApplicationWindow)
            ApplicationTitle = title;
    }
    void DestroyApplicationWindow(TWindowHandle window) override
    {
        Destroyed.push_back(window);
        ApplicationWindow = 0;
    }
    bool DispatchEvents() override
    {
        Turns.push_back("look");
        if (Events.empty())
            return false;
        std::deque<std::function<void()>> now;
        now.swap(Events);
        for (auto& event : now)
            event();
        return true;
    }
    void WaitForEvents(TMainThreadQueue& handOffs, int timeoutMs) override
    {
        Turns.push_back("wait");
        WaitTimeouts.push_back(timeoutMs);
        if (Events.empty())
            handOffs.WaitForWork(timeoutMs);
    }

    int Density { 96 };
    int WindowsCreated { 0 };
    std::map<const TForm*, TWindowHandle> Windows;
    std::vector<TWindowHandle> Destroyed;
    std::map<const TForm*, bool> Shown;
    std::string ApplicationTitle;
    TWindowHandle ApplicationWindow { 0 };
    std::deque<std::function<void()>> Events;
    std::vector<std::string> Turns;
    std::vector<int> WaitTimeouts;

private:
    TWindowHandle m_nextHandle { 0x100 };
};

} // namespace Tarvex
