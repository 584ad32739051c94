/*
 * Runs the shared Win32 API contract against the headless window system. The rig translates what
 * the contract asks for into calls on that system, and the suite is given the function that makes
 * a rig.
 */
#include "contract/Win32ApiContract.h"
#include "platform/headless/Screen.h"
#include "platform/headless/WindowSystem.h"

namespace Tarvex {
namespace {

using namespace Win32;

class THeadlessRig final : public TWin32ApiRig {
public:
    TWin32Api& Api() override { return m_windows; }

    HWND MakeWindow(const TContractWindow& shape) override
    {
        // A window with a parent is made a child, one without is made top-level.
        const LONG_PTR kind = shape.Parent != 0 ? WS_CHILD : WS_POPUP;
        return m_windows.AddWindow({ .Caption = shape.Caption,
            .ClassName = shape.ClassName,
            .Style = kind | (shape.Visible ? WS_VISIBLE : 0),
            .Parent = shape.Parent });
    }

    void DestroyWindow(HWND window) override { m_windows.DestroyWindow(window); }

    // Posted messages wait for the loop, so one turn of it delivers them.
    void DeliverPosted() override { m_windows.DispatchEvents(); }

private:
    THeadlessScreen m_screen { 800, 600 };
    THeadlessWindowSystem m_windows { m_screen };
};

std::unique_ptr<TWin32ApiRig> MakeHeadlessRig() { return std::make_unique<THeadlessRig>(); }

INSTANTIATE_TEST_SUITE_P(Headless, Win32ApiContract, testing::Values(&MakeHeadlessRig));

} // namespace
} // namespace Tarvex
