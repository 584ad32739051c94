/*
 * Checks that the window map makes at most one window for a form, only when needed, and removes it
 * from the map before destroying it. The host passes the form's requests to the map, the map
 * builds spies through a callable, and the spies report to the host's log. Forms must end before
 * the host, because their windows still search the map and write to the log as they go.
 */
#include "platform/ui/Form.h"
#include "platform/ui/FormWindowMap.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Tarvex {
namespace {

using TLog = std::vector<std::string>;

// Declared ahead because host and spy refer to each other; CreateFormWindow is defined after both,
// where the spy can be constructed.
class TWindowSpy;

// A form host that keeps its windows in the map, as every backend's does.
class TMapFormHost final : public TFormHost {
public:
    TWindowHandle CreateFormWindow(TForm& form) override;
    void DestroyFormWindow(TForm& form) override { Windows.Destroy(form); }
    TSize FrameExtent(TFormBorderStyle) const override { return TSize { 0, 0 }; }
    void ShowFormWindow(TForm& form, bool visible) override { Windows.Show(form, visible); }
    TRect MaximizedBounds(TFormBorderStyle) const override { return TRect { 0, 0, 640, 480 }; }

    TFormWindowMap<TWindowSpy> Windows;
    TLog Log;
    // Counts up with each window made, so the logged handles start at 256 and a gap or repeat
    // would show.
    TWindowHandle NextHandle { 0x100 };
};

// Notes what is done to it, and, as it goes, whether the map still has it.
class TWindowSpy {
public:
    TWindowSpy(TMapFormHost& host, TWindowHandle handle)
        : m_host(host)
        , m_handle(handle)
    {
        m_host.Log.push_back("made " + std::to_string(m_handle));
    }
    ~TWindowSpy()
    {
        // Looks for this very object by address. If the map destroyed a window before unlisting
        // it, the search would find it and the log line would say so.
        const bool listed = m_host.Windows.FindIf([this](const TWindowSpy& window) { return &window == this; });
        m_host.Log.push_back("gone " + std::to_string(m_handle) + (listed ? " while listed" : ""));
    }
    TWindowSpy(const TWindowSpy&) = delete;
    TWindowSpy& operator=(const TWindowSpy&) = delete;

    TWindowHandle Handle() const { return m_handle; }
    void Show(bool visible) { m_host.Log.push_back((visible ? "show " : "hide ") + std::to_string(m_handle)); }

private:
    TMapFormHost& m_host;
    TWindowHandle m_handle;
};

TWindowHandle TMapFormHost::CreateFormWindow(TForm& form)
{
    // The callable runs only when the form has no window yet, so asking again neither uses up a
    // handle nor logs another line.
    return Windows.Create(form, [this] { return std::make_unique<TWindowSpy>(*this, NextHandle++); }).Handle();
}

TEST(FormWindowMapTest, AFormGetsOneWindowOnlyWhenItIsAskedForOrShown)
{
    TMapFormHost host;
    TForm hidden(nullptr, host, nullptr);
    TForm shown(nullptr, host, nullptr);

    host.ShowFormWindow(hidden, false);
    EXPECT_EQ(host.Windows.FindIf([](const TWindowSpy&) { return true; }), nullptr) << "hiding makes no window";

    shown.SetVisible(true);
    ASSERT_TRUE(shown.HandleAllocated()) << "a window made for a show is the form's own handle";
    EXPECT_EQ(host.CreateFormWindow(shown), shown.Handle()) << "asked again, the form keeps its window";
    shown.SetVisible(false);
    // The one "made" line shows that hiding the other form made nothing and that the repeated
    // request reused the window.
    EXPECT_EQ(host.Log, (TLog { "made 256", "show 256", "hide 256" }));
}

TEST(FormWindowMapTest, AWindowIsOutOfTheMapBeforeItGoes)
{
    TMapFormHost host;
    {
        TForm first(nullptr, host, nullptr);
        TForm second(nullptr, host, nullptr);
        first.Handle();
        second.Handle();
        host.DestroyFormWindow(first);
        // Destroying again must do nothing, hence a single "gone 256". The second window is left
        // to its form, which gives it up at the end of the scope.
        host.DestroyFormWindow(first);
        EXPECT_EQ(host.Windows.FindIf([](const TWindowSpy& window) { return window.Handle() == 256; }), nullptr);
        EXPECT_NE(host.Windows.FindIf([](const TWindowSpy& window) { return window.Handle() == 257; }), nullptr);
    }
    EXPECT_EQ(host.Log, (TLog { "made 256", "made 257", "gone 256", "gone 257" }));
}

} // namespace
} // namespace Tarvex
