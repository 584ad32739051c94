#include "HostRig.h"

#include <gtest/gtest.h>

namespace Tarvex::Testing {
namespace {

// A full-screen rig whose form window had AnswerFortyTwo as its
// procedure before the host hooked it.
TRigOptions Guarded(bool autoStayActive = true)
{
    return { .Arguments = { "/s" }, .SetUp = [autoStayActive](THostForm& form) {
                form.Saver->SetAutoStayActive(autoStayActive);
                form.Application()->Platform().Win32().SetWindowLongPtrA(
                    form.Handle(), Win32::GWL_WNDPROC, reinterpret_cast<Win32::LONG_PTR>(&AnswerFortyTwo));
            } };
}

TEST(WindowGuard, SwallowsTheScreenSaverRequestAndDeactivationOnlyAndPassesOnTheRest)
{
    constexpr Win32::UINT WM_PAINT = 0x000F;
    const struct {
        const char* Message;
        Win32::UINT Msg;
        Win32::WPARAM WParam;
        bool AutoStayActive;
        bool Swallowed;
    } cases[] = {
        { "SC_SCREENSAVE", Win32::WM_SYSCOMMAND, Win32::SC_SCREENSAVE, true, true },
        { "SC_SCREENSAVE with low bits", Win32::WM_SYSCOMMAND, Win32::SC_SCREENSAVE | 2, true, false },
        { "SC_CLOSE", Win32::WM_SYSCOMMAND, 0xF060, true, false },
        { "deactivated", Win32::WM_ACTIVATE, Win32::WA_INACTIVE, true, true },
        { "deactivated while minimised", Win32::WM_ACTIVATE, 0x00010000, true, false },
        { "activated", Win32::WM_ACTIVATE, Win32::WA_ACTIVE, true, false },
        { "deactivated, AutoStayActive False", Win32::WM_ACTIVATE, Win32::WA_INACTIVE, false, false },
        { "paint", WM_PAINT, 0, true, false },
    };
    for (const auto& c : cases) {
        THostRig rig(Guarded(c.AutoStayActive));
        const Win32::HWND window = rig.FormWindow();
        rig.Windows.ClearCallLog();
        const Win32::LRESULT result = rig.Windows.SendMessage(window, c.Msg, c.WParam, 77);
        EXPECT_EQ(result, c.Swallowed ? 0 : 42) << c.Message;
        const std::vector<std::string> passedOn = rig.Calls({ "CallWindowProcA(" });
        if (c.Swallowed) {
            EXPECT_TRUE(passedOn.empty()) << c.Message;
        } else {
            char expected[96];
            std::snprintf(expected, sizeof expected, "CallWindowProcA(%s, 0x%X, 0x%llX, 0x4D)",
                HexHandle(window).c_str(), c.Msg, static_cast<unsigned long long>(c.WParam));
            EXPECT_EQ(passedOn, std::vector<std::string> { expected }) << c.Message;
        }
    }
}

// Every top-level window hears that it is active, with the saver's as
// the other window; the system gets a turn; then the saver takes the
// foreground back.
TEST(WindowGuard, TakesTheForegroundBackWhenDeactivated)
{
    THostRig rig(Guarded());
    const Win32::HWND window = rig.FormWindow();
    rig.Windows.SetForegroundWindow(rig.DisplayProperties);
    rig.Windows.ClearCallLog();
    rig.Windows.SendMessage(window, Win32::WM_ACTIVATE, Win32::WA_INACTIVE, 0);
    const std::string form = HexHandle(window);
    EXPECT_EQ(rig.Calls({ "PostMessageA(", "Sleep(", "SetForegroundWindow(" }),
        (std::vector<std::string> {
            "PostMessageA(0xFFFF, 0x6, 0x1, " + form + ")", "Sleep(0)", "SetForegroundWindow(" + form + ")" }));
    EXPECT_EQ(rig.Windows.Foreground(), window);
}

} // namespace
} // namespace Tarvex::Testing
