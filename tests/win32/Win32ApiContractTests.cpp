/*
 * Runs the Win32ApiContract suite against the system's own windows. The suite gets a factory for
 * the rig, which registers a window class when its name is first used, makes windows of it and
 * delivers queued messages on request. The rig remembers the windows and classes it made, and its
 * destructor clears up windows first, then messages, then classes.
 */
#include "contract/Win32ApiContract.h"

#include "platform/win32/WinApi.h"

#include <set>
#include <string>
#include <vector>

namespace Tarvex {
namespace {

HWND Native(Win32::HWND window) { return reinterpret_cast<HWND>(window); }

// Real windows of classes registered on demand, with the system's default
// procedure; whatever a test leaves is destroyed with the rig.
class TSystemRig final : public TWin32ApiRig {
public:
    ~TSystemRig() override
    {
        // Newest first, so a child goes before the parent it was made in. IsWindow skips those the
        // test destroyed itself and the null of a failed creation.
        for (auto it = m_windows.rbegin(); it != m_windows.rend(); ++it)
            if (IsWindow(*it))
                ::DestroyWindow(*it);
        DeliverPosted();
        // A class cannot be unregistered while a window of it exists, so this comes last.
        for (const std::string& name : m_classes)
            UnregisterClassA(name.c_str(), GetModuleHandleA(nullptr));
    }

    TWin32Api& Api() override { return *TWin32Api::Delivering(); }

    Win32::HWND MakeWindow(const TContractWindow& shape) override
    {
        Register(shape.ClassName);
        const DWORD kind = shape.Parent != 0 ? WS_CHILD : WS_POPUP;
        const HWND window = CreateWindowExA(0, shape.ClassName.c_str(), shape.Caption.c_str(),
            kind | (shape.Visible ? WS_VISIBLE : 0), 10, 10, 120, 80, Native(shape.Parent), nullptr,
            GetModuleHandleA(nullptr), nullptr);
        m_windows.push_back(window);
        return reinterpret_cast<Win32::HWND>(window);
    }

    void DestroyWindow(Win32::HWND window) override { ::DestroyWindow(Native(window)); }

    void DeliverPosted() override
    {
        MSG message {};
        // A null window takes the messages of every window of this thread; PeekMessageA returns at
        // once when the queue is empty.
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
    }

private:
    void Register(const std::string& name)
    {
        // Registering the same name twice would fail, so only the first insertion goes on.
        if (!m_classes.insert(name).second)
            return;
        WNDCLASSA windowClass {};
        windowClass.lpfnWndProc = DefWindowProcA;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.lpszClassName = name.c_str();
        RegisterClassA(&windowClass);
    }

    std::set<std::string> m_classes;
    std::vector<HWND> m_windows;
};

std::unique_ptr<TWin32ApiRig> MakeSystemRig() { return std::make_unique<TSystemRig>(); }

INSTANTIATE_TEST_SUITE_P(System, Win32ApiContract, testing::Values(&MakeSystemRig));

} // namespace
} // namespace Tarvex
