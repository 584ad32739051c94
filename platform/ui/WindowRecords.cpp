#include "platform/ui/WindowRecords.h"

#include "platform/core/AsciiText.h"
#include "platform/ui/DeliveryScope.h"
#include "platform/ui/Form.h"
#include "platform/ui/FormHost.h"

#include <utility>

namespace Tarvex {

Win32::LRESULT TARVEX_WNDPROC_CALL FormWindowProcedure(
    Win32::HWND window, Win32::UINT message, Win32::WPARAM wParam, Win32::LPARAM lParam)
{
    TWin32Api* api = TWin32Api::Delivering();
    auto* form = api != nullptr ? static_cast<TForm*>(api->GetPropA(window, FormWindowProperty)) : nullptr;
    if (form == nullptr)
        return 0;
    if (message == Win32::WM_CLOSE) {
        form->Close();
        return 0;
    }
    return form->WndProc(message, wParam, lParam);
}

using namespace Win32;

const std::string& TWindowRecord::ShownCaption() const { return Form != nullptr ? Form->Caption() : Caption; }

void TWindowRecords::Add(HWND window, TWindowRecord record) { m_windows[window] = std::move(record); }

void TWindowRecords::Remove(HWND window)
{
    if (Find(window) == nullptr)
        return;
    std::vector<HWND> children;
    for (const auto& [handle, record] : m_windows)
        if (record.Parent == window)
            children.push_back(handle);
    for (const HWND child : children)
        Remove(child);
    m_windows.erase(window);
    if (m_foreground == window)
        m_foreground = 0;
}

TWindowRecord* TWindowRecords::Find(HWND window)
{
    const auto found = m_windows.find(window);
    return found != m_windows.end() ? &found->second : nullptr;
}

const TWindowRecord* TWindowRecords::Find(HWND window) const
{
    const auto found = m_windows.find(window);
    return found != m_windows.end() ? &found->second : nullptr;
}

std::vector<HWND> TWindowRecords::TopLevel() const
{
    std::vector<HWND> windows;
    for (const auto& [handle, record] : m_windows)
        if (record.Parent == 0)
            windows.push_back(handle);
    return windows;
}

LRESULT TWindowRecords::SendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    const TWindowRecord* record = Find(window);
    // Copied out: the procedure may destroy the window.
    const WNDPROC procedure = record != nullptr ? record->Procedure : nullptr;
    return CallWindowProcA(procedure, window, message, wParam, lParam);
}

// Top-level windows only, whole names with letters in any case, as the
// system compares them; in order of handles, where the system walks its
// z-order.
HWND TWindowRecords::FindWindowA(const char* className, const char* windowName) const
{
    for (const auto& [handle, record] : m_windows) {
        if (record.Parent != 0)
            continue;
        if (className != nullptr && !EqualsIgnoreCase(record.ClassName, className))
            continue;
        if (windowName != nullptr && !EqualsIgnoreCase(record.ShownCaption(), windowName))
            continue;
        return handle;
    }
    return 0;
}

BOOL TWindowRecords::ShowWindow(HWND window, int command)
{
    TWindowRecord* record = Find(window);
    if (record == nullptr)
        return 0;
    const BOOL wasVisible = record->Visible() ? 1 : 0;
    const bool visible = command != SW_HIDE;
    record->Style = visible ? record->Style | WS_VISIBLE : record->Style & ~WS_VISIBLE;
    // Hiding passes the activation on; no other window here asks for it.
    if (!visible && m_foreground == window)
        m_foreground = 0;
    if (record->Window != nullptr)
        record->Window->FacadeShow(visible);
    return wasVisible;
}

BOOL TWindowRecords::EnableWindow(HWND window, BOOL enable)
{
    TWindowRecord* record = Find(window);
    if (record == nullptr)
        return 0;
    const BOOL wasDisabled = record->Enabled() ? 0 : 1;
    record->Style = enable != 0 ? record->Style & ~WS_DISABLED : record->Style | WS_DISABLED;
    if (record->Window != nullptr)
        record->Window->FacadeEnable(enable != 0);
    return wasDisabled;
}

BOOL TWindowRecords::SetForegroundWindow(HWND window)
{
    TWindowRecord* record = Find(window);
    if (record == nullptr)
        return 0;
    m_foreground = window;
    if (record->Window != nullptr)
        record->Window->FacadeActivate();
    return 1;
}

BOOL TWindowRecords::IsWindow(HWND window) const
{
    if (window == 0)
        return 0;
    if (Find(window) != nullptr)
        return 1;
    return m_foreign != nullptr && m_foreign->Exists(window) ? 1 : 0;
}

LONG_PTR TWindowRecords::GetWindowLongPtrA(HWND window, int index) const
{
    if (const TWindowRecord* record = Find(window)) {
        switch (index) {
        case GWL_STYLE:
            return record->Style;
        case GWL_EXSTYLE:
            return record->ExStyle;
        case GWL_WNDPROC:
            return reinterpret_cast<LONG_PTR>(record->Procedure);
        case GWL_HWNDPARENT:
            return static_cast<LONG_PTR>(record->Parent != 0 ? record->Parent : record->Owner);
        default:
            return 0;
        }
    }
    // Another program's window: a child window that is shown or not.
    if (index == GWL_STYLE && m_foreign != nullptr && m_foreign->Exists(window))
        return m_foreign->Viewable(window) ? WS_VISIBLE : 0;
    return 0;
}

LONG_PTR TWindowRecords::SetWindowLongPtrA(HWND window, int index, LONG_PTR value)
{
    TWindowRecord* record = Find(window);
    if (record == nullptr)
        return 0;
    switch (index) {
    case GWL_STYLE: {
        const LONG_PTR previous = std::exchange(record->Style, value);
        // The enabled bit is a state of the window too; the shown bit is
        // only recorded, as the system shows a window on ShowWindow alone.
        if (record->Window != nullptr && ((previous ^ value) & WS_DISABLED) != 0)
            record->Window->FacadeEnable((value & WS_DISABLED) == 0);
        return previous;
    }
    case GWL_EXSTYLE:
        return std::exchange(record->ExStyle, value);
    case GWL_WNDPROC:
        return reinterpret_cast<LONG_PTR>(std::exchange(record->Procedure, reinterpret_cast<WNDPROC>(value)));
    case GWL_HWNDPARENT:
        // On a child window the system takes it for SetParent.
        if (record->Parent != 0)
            return static_cast<LONG_PTR>(SetParent(window, static_cast<HWND>(value)));
        return SetOwner(*record, static_cast<HWND>(value));
    default:
        return 0;
    }
}

LONG_PTR TWindowRecords::SetOwner(TWindowRecord& record, HWND owner)
{
    if (owner != 0 && IsWindow(owner) == 0)
        return 0;
    for (const TWindowRecord* above = Find(owner); above != nullptr; above = Find(above->Owner))
        if (above == &record)
            return 0;
    return static_cast<LONG_PTR>(std::exchange(record.Owner, owner));
}

HWND TWindowRecords::SetParent(HWND child, HWND parent)
{
    TWindowRecord* record = Find(child);
    if (record == nullptr || (parent != 0 && IsWindow(parent) == 0))
        return 0;
    // A window cannot become its own ancestor.
    for (const TWindowRecord* above = Find(parent); above != nullptr; above = Find(above->Parent))
        if (above == record)
            return 0;
    if (record->Window != nullptr && !record->Window->FacadeReparent(parent))
        return 0;
    // The style is left as it is, as the system leaves WS_CHILD and
    // WS_POPUP to the caller. The system answers the desktop's handle for a
    // top-level window; there is none here, and a non-zero answer is what
    // says the call went well.
    const HWND previous = std::exchange(record->Parent, parent);
    return previous != 0 ? previous : child;
}

HWND TWindowRecords::GetAncestor(HWND window, UINT flags) const
{
    if ((flags != GA_ROOT && flags != GA_ROOTOWNER) || IsWindow(window) == 0)
        return 0;
    HWND root = window;
    const TWindowRecord* record = Find(root);
    for (; record != nullptr && record->Parent != 0; record = Find(root))
        root = record->Parent;
    if (flags == GA_ROOT)
        return root;
    // The system follows a top-level window's owner only when it is a popup.
    // Owners never form a ring: SetOwner refuses one.
    for (; record != nullptr && (record->Style & WS_POPUP) != 0 && IsWindow(record->Owner) != 0; record = Find(root))
        root = record->Owner;
    return root;
}

LRESULT TWindowRecords::CallWindowProcA(WNDPROC procedure, HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (procedure == nullptr)
        return 0;
    const TDeliveryScope delivering(&m_api);
    return procedure(window, message, wParam, lParam);
}

BOOL TWindowRecords::PostMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (window != HWND_BROADCAST && Find(window) == nullptr)
        return 0;
    m_post(TWindowMessage { window, message, wParam, lParam });
    return 1;
}

BOOL TWindowRecords::SetPropA(HWND window, const char* name, void* data)
{
    TWindowRecord* record = Find(window);
    if (record == nullptr || name == nullptr)
        return 0;
    record->Properties[name] = data;
    return 1;
}

void* TWindowRecords::GetPropA(HWND window, const char* name) const
{
    const TWindowRecord* record = Find(window);
    if (record == nullptr || name == nullptr)
        return nullptr;
    const auto found = record->Properties.find(name);
    return found != record->Properties.end() ? found->second : nullptr;
}

void* TWindowRecords::RemovePropA(HWND window, const char* name)
{
    TWindowRecord* record = Find(window);
    if (record == nullptr || name == nullptr)
        return nullptr;
    const auto found = record->Properties.find(name);
    if (found == record->Properties.end())
        return nullptr;
    void* data = found->second;
    record->Properties.erase(found);
    return data;
}

// The pointer over the real windows changes only where the count crosses
// zero, as the system shows it from a count of zero up.
int TWindowRecords::ShowCursor(BOOL show)
{
    const bool wasShown = m_cursorCount >= 0;
    m_cursorCount += show != 0 ? 1 : -1;
    const bool shown = m_cursorCount >= 0;
    if (shown != wasShown)
        for (const auto& [handle, record] : m_windows)
            if (record.Window != nullptr)
                record.Window->FacadeCursor(shown);
    return m_cursorCount;
}

} // namespace Tarvex
