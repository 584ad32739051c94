/*
 * Pins down the window calls the host depends on, as tests that run once for each rig they are
 * instantiated with. A test makes and destroys its windows through m_rig and puts its questions to
 * m_api, the facade of that same rig. Every test gets a new rig from the fixture, so handles and
 * window states do not carry over from one to the next. Messages need one more step: a posted one
 * waits until the rig is told to deliver it.
 */
#include "contract/Win32ApiContract.h"

#include <string>
#include <vector>

namespace Tarvex {
namespace {

using namespace Win32;

// Captions no other window on a shared desktop is likely to have.
constexpr const char* Alpha = "Tarvex Contract Alpha";
constexpr const char* Beta = "Tarvex Contract Beta";

TEST_P(Win32ApiContract, FindWindowAComparesWholeNamesInAnyCaseAndSearchesTopLevelWindowsOnly)
{
    // The handles of the first two windows are kept as expected answers; the third's is not, since
    // no search may return it.
    const HWND alpha = m_rig->MakeWindow({ .ClassName = "TarvexContractA", .Caption = Alpha });
    const HWND hidden = m_rig->MakeWindow({ .ClassName = "TarvexContractB", .Caption = Beta, .Visible = false });
    m_rig->MakeWindow({ .ClassName = "TarvexContractC", .Caption = "Tarvex Contract Child", .Parent = alpha });

    // A null name matches any window, and when both names are given both must fit: class
    // TarvexContractB with the caption Alpha finds nothing, though each exists on its own window.
    struct TCase {
        const char* ClassName;
        const char* WindowName;
        HWND Expected;
    };
    const std::vector<TCase> cases {
        { nullptr, Alpha, alpha },
        { nullptr, "TARVEX contract alpha", alpha },
        { "tarvexcontracta", nullptr, alpha },
        { "TarvexContractA", "tarvex CONTRACT ALPHA", alpha },
        { nullptr, "Tarvex Contract", 0 },
        { nullptr, "Tarvex Contract Alpha ", 0 },
        { "TarvexContractB", Alpha, 0 },
        { nullptr, Beta, hidden }, // hidden windows are found too
        { nullptr, "Tarvex Contract Child", 0 },
        { "TarvexContractC", nullptr, 0 },
    };
    for (const TCase& c : cases) {
        // The null checks are needed because a std::string must not be built from a null pointer.
        SCOPED_TRACE(
            std::string(c.ClassName ? c.ClassName : "nullptr") + ", " + (c.WindowName ? c.WindowName : "nullptr"));
        EXPECT_EQ(m_api.FindWindowA(c.ClassName, c.WindowName), c.Expected);
    }
}

TEST_P(Win32ApiContract, AWindowMadeAChildIsNoLongerFoundAndGoesWithItsParent)
{
    const HWND parent = m_rig->MakeWindow({ .Caption = Alpha });
    const HWND child = m_rig->MakeWindow({ .Caption = Beta });
    // Shows that the window can be found at first, so that the 0 after SetParent is due to its new
    // parent.
    ASSERT_EQ(m_api.FindWindowA(nullptr, Beta), child);

    // Only non-zero is asked for here, as the former parent of a top-level window is the desktop's
    // own handle, which the test does not know.
    EXPECT_NE(m_api.SetParent(child, parent), 0u);
    EXPECT_EQ(m_api.FindWindowA(nullptr, Beta), 0u);
    EXPECT_EQ(m_api.SetParent(child, parent), parent) << "the answer is the parent it had";

    // Only the parent is destroyed; the child's handle must become invalid with it, and SetParent
    // then answers 0 for it.
    m_rig->DestroyWindow(parent);
    EXPECT_EQ(m_api.IsWindow(parent), 0);
    EXPECT_EQ(m_api.IsWindow(child), 0);
    EXPECT_EQ(m_api.SetParent(child, 0), 0u);
}

TEST_P(Win32ApiContract, ARootOwnerIsFoundUpTheParentsAndThenUpThePopupsOwners)
{
    const HWND dialog = m_rig->MakeWindow({ .Caption = Alpha });
    const HWND owner = m_rig->MakeWindow({ .Caption = Beta });
    const HWND child = m_rig->MakeWindow({ .Parent = dialog });
    const HWND grandchild = m_rig->MakeWindow({ .Parent = child });
    // Made and destroyed at once to get a handle that was real but names no window any more.
    const HWND gone = m_rig->MakeWindow({});
    m_rig->DestroyWindow(gone);

    EXPECT_EQ(m_api.GetWindowLongPtrA(dialog, GWL_HWNDPARENT), 0);
    // The same index means the owner for a top-level window and the parent for a child, so this
    // makes owner the owner of dialog without making dialog a child.
    m_api.SetWindowLongPtrA(dialog, GWL_HWNDPARENT, static_cast<LONG_PTR>(owner));
    EXPECT_EQ(m_api.GetWindowLongPtrA(dialog, GWL_HWNDPARENT), static_cast<LONG_PTR>(owner));
    EXPECT_EQ(m_api.GetWindowLongPtrA(child, GWL_HWNDPARENT), static_cast<LONG_PTR>(dialog))
        << "a child's is its parent";
    // Refused: an owner that is no window, and one that the window owns.
    EXPECT_EQ(m_api.SetWindowLongPtrA(dialog, GWL_HWNDPARENT, static_cast<LONG_PTR>(gone)), 0);
    // Accepting this would close a circle, dialog to owner and back to dialog, in which a walk to
    // the root owner finds no end. The two reads after it check that the refusals changed nothing.
    EXPECT_EQ(m_api.SetWindowLongPtrA(owner, GWL_HWNDPARENT, static_cast<LONG_PTR>(dialog)), 0);
    EXPECT_EQ(m_api.GetWindowLongPtrA(dialog, GWL_HWNDPARENT), static_cast<LONG_PTR>(owner));
    EXPECT_EQ(m_api.GetWindowLongPtrA(owner, GWL_HWNDPARENT), 0);

    struct TCase {
        const char* Name;
        HWND Window;
        UINT Flags;
        HWND Expected;
    };
    // GA_ROOT climbs parents only, from grandchild over child to dialog. GA_ROOTOWNER goes on from
    // there to the popup's owner, so the same start gives owner.
    const std::vector<TCase> cases {
        { "grandchild, root", grandchild, GA_ROOT, dialog },
        { "grandchild, root owner", grandchild, GA_ROOTOWNER, owner },
        { "owned popup, root", dialog, GA_ROOT, dialog },
        { "owned popup, root owner", dialog, GA_ROOTOWNER, owner },
        { "owner, root owner", owner, GA_ROOTOWNER, owner },
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(m_api.GetAncestor(c.Window, c.Flags), c.Expected);
    }

    // An owned window that is no popup is a root owner itself.
    const LONG_PTR style = m_api.GetWindowLongPtrA(dialog, GWL_STYLE);
    // Takes away only the popup bit and leaves the owner set, so the answer for grandchild moves
    // from owner back to dialog.
    m_api.SetWindowLongPtrA(dialog, GWL_STYLE, style & ~WS_POPUP);
    EXPECT_EQ(m_api.GetAncestor(grandchild, GA_ROOTOWNER), dialog);
}

TEST_P(Win32ApiContract, EnabledAndShownStatesAnswerWithWhatTheyWereAndLiveInTheStyle)
{
    const HWND window = m_rig->MakeWindow({ .Caption = Alpha });

    // EnableWindow answers whether the window was disabled before the call, so 0 means it was
    // enabled, not that the call failed.
    EXPECT_EQ(m_api.EnableWindow(window, 0), 0) << "it was enabled";
    EXPECT_NE(m_api.GetWindowLongPtrA(window, GWL_STYLE) & WS_DISABLED, 0);
    EXPECT_NE(m_api.EnableWindow(window, 1), 0) << "it was disabled";
    EXPECT_EQ(m_api.GetWindowLongPtrA(window, GWL_STYLE) & WS_DISABLED, 0);

    const LONG_PTR style = m_api.GetWindowLongPtrA(window, GWL_STYLE);
    // Sets the bit without EnableWindow; the next call must still report a disabled window, which
    // rules out a separate flag kept beside the style.
    EXPECT_EQ(m_api.SetWindowLongPtrA(window, GWL_STYLE, style | WS_DISABLED), style);
    EXPECT_NE(m_api.EnableWindow(window, 1), 0) << "the style's bit is the state";

    // ShowWindow likewise answers with the earlier visibility and not with success.
    EXPECT_NE(m_api.ShowWindow(window, SW_HIDE), 0) << "it was shown";
    EXPECT_EQ(m_api.GetWindowLongPtrA(window, GWL_STYLE) & WS_VISIBLE, 0);
    EXPECT_EQ(m_api.ShowWindow(window, SW_SHOW), 0) << "it was hidden";
    EXPECT_NE(m_api.GetWindowLongPtrA(window, GWL_STYLE) & WS_VISIBLE, 0);
}

TEST_P(Win32ApiContract, HidingTheForegroundWindowTakesTheForegroundFromIt)
{
    const HWND window = m_rig->MakeWindow({ .Caption = Alpha });
    // Both ASSERTs are preconditions: if the window never had the foreground, the last check would
    // pass without proving anything.
    ASSERT_NE(m_api.SetForegroundWindow(window), 0);
    ASSERT_EQ(m_api.GetForegroundWindow(), window);

    m_api.ShowWindow(window, SW_HIDE);
    // Which window comes next is left open, since that depends on what else is on the desktop.
    EXPECT_NE(m_api.GetForegroundWindow(), window);
}

TEST_P(Win32ApiContract, WindowLongsAnswerWithTheValueTheyReplace)
{
    const HWND window = m_rig->MakeWindow({ .Caption = Alpha });

    const LONG_PTR exStyle = m_api.GetWindowLongPtrA(window, GWL_EXSTYLE);
    EXPECT_EQ(m_api.SetWindowLongPtrA(window, GWL_EXSTYLE, exStyle | WS_EX_TOOLWINDOW), exStyle);
    EXPECT_NE(m_api.GetWindowLongPtrA(window, GWL_EXSTYLE) & WS_EX_TOOLWINDOW, 0);

    const LONG_PTR procedure = m_api.GetWindowLongPtrA(window, GWL_WNDPROC);
    EXPECT_NE(procedure, 0);

    // From here on the handle is stale, and both reading and writing a window long must answer 0.
    m_rig->DestroyWindow(window);
    EXPECT_EQ(m_api.IsWindow(window), 0);
    EXPECT_EQ(m_api.GetWindowLongPtrA(window, GWL_STYLE), 0);
    EXPECT_EQ(m_api.SetWindowLongPtrA(window, GWL_EXSTYLE, 0), 0);
}

TEST_P(Win32ApiContract, PropertiesAreFoundByNameInAnyCaseUntilRemoved)
{
    const HWND window = m_rig->MakeWindow({ .Caption = Alpha });
    // Only the address counts: the property hands back the pointer it was given, and the value is
    // never read.
    int data = 0;

    EXPECT_NE(m_api.SetPropA(window, "TarvexContractRoute", &data), 0);
    EXPECT_EQ(m_api.GetPropA(window, "TARVEXCONTRACTROUTE"), &data);
    EXPECT_EQ(m_api.GetPropA(window, "TarvexContractOther"), nullptr);
    EXPECT_EQ(m_api.RemovePropA(window, "tarvexcontractroute"), &data);
    EXPECT_EQ(m_api.GetPropA(window, "TarvexContractRoute"), nullptr);
    EXPECT_EQ(m_api.RemovePropA(window, "TarvexContractRoute"), nullptr);
}

// A hook as the host puts one in: it has only the handle, finds the facade
// through Delivering() and its record through a property, and passes every
// message on to the procedure it replaced.
struct THook {
    // The replaced procedure, kept as the integer GetWindowLongPtrA returns and cast back to a
    // WNDPROC for the call.
    LONG_PTR Previous { 0 };
    // The wParam of each contract message in order of arrival, which serves as its serial number.
    std::vector<WPARAM> Seen;
};

constexpr const char* HookProperty = "TarvexContractHook";
// Lies in the range from WM_APP up that Windows leaves to applications, so system messages do not
// get counted.
constexpr UINT ContractMessage = WM_APP + 0x51;

LRESULT TARVEX_WNDPROC_CALL HookProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    TWin32Api* api = TWin32Api::Delivering();
    auto* hook = api != nullptr ? static_cast<THook*>(api->GetPropA(window, HookProperty)) : nullptr;
    // Without a delivering facade or a record there is no previous procedure to call, so the
    // message ends here with 0.
    if (hook == nullptr)
        return 0;
    if (message == ContractMessage)
        hook->Seen.push_back(wParam);
    // Contract messages are passed on too; recording one does not consume it.
    return api->CallWindowProcA(reinterpret_cast<WNDPROC>(hook->Previous), window, message, wParam, lParam);
}

TEST_P(Win32ApiContract, PostedMessagesReachAHookedProcedureOnlyWhenTheLoopRuns)
{
    const HWND window = m_rig->MakeWindow({ .Caption = Alpha });
    const HWND gone = m_rig->MakeWindow({ .Caption = Beta });
    m_rig->DestroyWindow(gone);
    THook hook;
    // The record is filled and attached before the procedure is swapped, so the first message to
    // reach the hook already finds both.
    hook.Previous = m_api.GetWindowLongPtrA(window, GWL_WNDPROC);
    ASSERT_NE(m_api.SetPropA(window, HookProperty, &hook), 0);
    EXPECT_EQ(m_api.SetWindowLongPtrA(window, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(&HookProcedure)), hook.Previous);

    EXPECT_NE(m_api.PostMessageA(window, ContractMessage, 1, 0), 0);
    EXPECT_NE(m_api.PostMessageA(window, ContractMessage, 2, 0), 0);
    // Posting to a destroyed window fails at once, and its 3 must not turn up among the messages
    // seen below.
    EXPECT_EQ(m_api.PostMessageA(gone, ContractMessage, 3, 0), 0);
    EXPECT_TRUE(hook.Seen.empty()) << "posting never calls the procedure";
    m_rig->DeliverPosted();
    EXPECT_EQ(hook.Seen, (std::vector<WPARAM> { 1, 2 }));

    // The old procedure goes back first, then the property. Both must happen before the test ends,
    // because hook is a local and the window, held by the rig, outlives it.
    m_api.SetWindowLongPtrA(window, GWL_WNDPROC, hook.Previous);
    m_api.RemovePropA(window, HookProperty);
}

} // namespace
} // namespace Tarvex
