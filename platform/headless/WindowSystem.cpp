/*
 * Keeps windows, messages and input in memory and answers the program's calls from them. A Win32
 * call writes a line to the call log and is then answered by m_records, by m_libraries or by a
 * field kept here. Posted messages, system messages and input join one queue, m_queue, which
 * DispatchEvents empties in order: messages pass through Deliver to the window's procedure, while
 * input goes straight to the form's Input methods. Form windows are owned by the application
 * window, so CreateApplicationWindow has to come before the first CreateFormWindow, and worker
 * hand-offs reach a window procedure only after ServeHandOffs has made the bell.
 */
#include "platform/headless/WindowSystem.h"

#include "platform/core/AsciiText.h"
#include "platform/core/MainThreadQueue.h"
#include "platform/gfx/Screen.h"
#include "platform/ui/FormWindowStyle.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <utility>

namespace Tarvex {

using namespace Win32;

namespace {

std::string Hex(std::uintptr_t value)
{
    // Room for "0x", two hex digits for each byte and the terminator: 2 + 16 + 1 = 19 characters
    // for an 8-byte value.
    char text[2 + 2 * sizeof value + 1];
    std::snprintf(text, sizeof text, "0x%llX", static_cast<unsigned long long>(value));
    return text;
}

// A negative value is shown as its two's complement bits, so -1 in 64 bits becomes
// 0xFFFFFFFFFFFFFFFF.
std::string Hex(std::intptr_t value) { return Hex(static_cast<std::uintptr_t>(value)); }

// A null pointer is written without quotes, which keeps it apart from an empty text in the log;
// building a std::string from null would be undefined.
std::string Text(const char* text) { return text ? "\"" + std::string(text) + "\"" : "nullptr"; }
std::string Text(std::string_view text) { return "\"" + std::string(text) + "\""; }

std::string IndexName(int index)
{
    switch (index) {
    case GWL_WNDPROC:
        return "GWL_WNDPROC";
    case GWL_STYLE:
        return "GWL_STYLE";
    case GWL_EXSTYLE:
        return "GWL_EXSTYLE";
    case GWL_HWNDPARENT:
        return "GWL_HWNDPARENT";
    }
    // An index without a case above is logged in decimal, so -12 appears as "-12".
    return std::to_string(index);
}

std::string MessageText(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The message is widened explicitly because Hex has only a signed and an unsigned
    // pointer-sized overload, and a narrower unsigned argument would convert equally well to both.
    // The braces also reject a narrowing conversion.
    return Hex(window) + ", " + Hex(std::uintptr_t { message }) + ", " + Hex(wParam) + ", " + Hex(lParam);
}

} // namespace

// ---- windows ---------------------------------------------------------------

HWND THeadlessWindowSystem::Make(THeadlessWindow window)
{
    // The first window gets 0x10010 and the next 0x10012. Destroy does not wind the counter back,
    // so an event still queued for a destroyed window cannot reach a newer one.
    const HWND handle = m_nextHandle;
    m_nextHandle += 2;
    m_records.Add(handle, std::move(window));
    return handle;
}

void THeadlessWindowSystem::Destroy(HWND window) { m_records.Remove(window); }

HWND THeadlessWindowSystem::AddWindow(THeadlessWindowSpec shape)
{
    // A parent or owner that is given must be a live window. The check comes before Make, so a
    // refused request uses up no handle.
    if ((shape.Parent != 0 && !Find(shape.Parent)) || (shape.Owner != 0 && !Find(shape.Owner)))
        return 0;
    // A window with a parent is a child and keeps no owner, even when the spec names both.
    return Make(THeadlessWindow { .ClassName = std::move(shape.ClassName),
        .Caption = std::move(shape.Caption),
        .Style = shape.Style,
        .ExStyle = shape.ExStyle,
        .Parent = shape.Parent,
        .Owner = shape.Parent == 0 ? shape.Owner : 0,
        .Procedure = &DefaultWindowProc });
}

void THeadlessWindowSystem::DestroyWindow(HWND window) { Destroy(window); }

std::optional<THeadlessWindow> THeadlessWindowSystem::Window(HWND window) const
{
    const THeadlessWindow* record = Find(window);
    if (!record)
        return std::nullopt;
    THeadlessWindow copy = *record;
    // The record holds the caption the form had when its window was made, so the current one is
    // read from the form. Only the returned copy changes; the record stays as it was.
    if (copy.Form)
        copy.Caption = copy.Form->Caption();
    return copy;
}

std::vector<HWND> THeadlessWindowSystem::TaskbarButtons() const
{
    std::vector<HWND> buttons;
    for (const auto& [handle, record] : m_records.All()) {
        // WS_EX_APPWINDOW is enough by itself and outweighs both an owner and WS_EX_TOOLWINDOW. A
        // form window owned by the application window is therefore listed only if it carries that
        // style.
        const bool listed =
            (record.ExStyle & WS_EX_APPWINDOW) != 0 || (record.Owner == 0 && (record.ExStyle & WS_EX_TOOLWINDOW) == 0);
        if (record.Visible() && record.Parent == 0 && listed)
            buttons.push_back(handle);
    }
    return buttons;
}

HWND THeadlessWindowSystem::FormWindow(const TForm& form) const
{
    // Forms are matched by address, one record after another. The callers take 0 to mean that the
    // form has no window at present.
    for (const auto& [handle, record] : m_records.All())
        if (record.Form == &form)
            return handle;
    return 0;
}

HWND THeadlessWindowSystem::FindWindowA(const char* className, const char* windowName)
{
    // Here and in the calls below the line is logged before the work is done, so a call that fails
    // leaves its line too, and calls made by a window procedure meanwhile are logged after the one
    // that led to them.
    Log("FindWindowA(" + Text(className) + ", " + Text(windowName) + ")");
    return m_records.FindWindowA(className, windowName);
}

BOOL THeadlessWindowSystem::ShowWindow(HWND window, int command)
{
    Log("ShowWindow(" + Hex(window) + ", " + std::to_string(command) + ")");
    return m_records.ShowWindow(window, command);
}

BOOL THeadlessWindowSystem::EnableWindow(HWND window, BOOL enable)
{
    Log("EnableWindow(" + Hex(window) + ", " + std::to_string(enable) + ")");
    return m_records.EnableWindow(window, enable);
}

BOOL THeadlessWindowSystem::SetForegroundWindow(HWND window)
{
    Log("SetForegroundWindow(" + Hex(window) + ")");
    return m_records.SetForegroundWindow(window);
}

HWND THeadlessWindowSystem::GetForegroundWindow()
{
    Log("GetForegroundWindow()");
    return m_records.GetForegroundWindow();
}

BOOL THeadlessWindowSystem::IsWindow(HWND window)
{
    Log("IsWindow(" + Hex(window) + ")");
    return m_records.IsWindow(window);
}

LONG_PTR THeadlessWindowSystem::GetWindowLongPtrA(HWND window, int index)
{
    Log("GetWindowLongPtrA(" + Hex(window) + ", " + IndexName(index) + ")");
    return m_records.GetWindowLongPtrA(window, index);
}

LONG_PTR THeadlessWindowSystem::SetWindowLongPtrA(HWND window, int index, LONG_PTR value)
{
    Log("SetWindowLongPtrA(" + Hex(window) + ", " + IndexName(index) + ", " + Hex(value) + ")");
    return m_records.SetWindowLongPtrA(window, index, value);
}

HWND THeadlessWindowSystem::SetParent(HWND child, HWND parent)
{
    Log("SetParent(" + Hex(child) + ", " + Hex(parent) + ")");
    return m_records.SetParent(child, parent);
}

HWND THeadlessWindowSystem::GetAncestor(HWND window, UINT flags)
{
    Log("GetAncestor(" + Hex(window) + ", " + std::to_string(flags) + ")");
    return m_records.GetAncestor(window, flags);
}

LRESULT THeadlessWindowSystem::CallWindowProcA(
    WNDPROC procedure, HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The procedure itself is left out of the line. The message is not added to m_delivered
    // either, since only Deliver fills that list.
    Log("CallWindowProcA(" + MessageText(window, message, wParam, lParam) + ")");
    return m_records.CallWindowProcA(procedure, window, message, wParam, lParam);
}

BOOL THeadlessWindowSystem::PostMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    Log("PostMessageA(" + MessageText(window, message, wParam, lParam) + ")");
    // Recorded before m_records decides whether to take the message. The way into m_queue is the
    // callback m_records was built with, so the window's procedure runs in a later DispatchEvents
    // and not inside this call.
    m_posted.push_back(THeadlessMessage { window, message, wParam, lParam });
    return m_records.PostMessageA(window, message, wParam, lParam);
}

BOOL THeadlessWindowSystem::SetPropA(HWND window, const char* name, void* data)
{
    Log("SetPropA(" + Hex(window) + ", " + Text(name) + ")");
    return m_records.SetPropA(window, name, data);
}

void* THeadlessWindowSystem::GetPropA(HWND window, const char* name)
{
    Log("GetPropA(" + Hex(window) + ", " + Text(name) + ")");
    return m_records.GetPropA(window, name);
}

void* THeadlessWindowSystem::RemovePropA(HWND window, const char* name)
{
    Log("RemovePropA(" + Hex(window) + ", " + Text(name) + ")");
    return m_records.RemovePropA(window, name);
}

// ---- system ----------------------------------------------------------------

void THeadlessWindowSystem::Sleep(std::uint32_t milliseconds)
{
    // Recorded, never slept: tests must not depend on time passing.
    Log("Sleep(" + std::to_string(milliseconds) + ")");
}

int THeadlessWindowSystem::ShowCursor(BOOL show)
{
    Log("ShowCursor(" + std::to_string(show) + ")");
    return m_records.ShowCursor(show);
}

BOOL THeadlessWindowSystem::SystemParametersInfoA(UINT action, UINT param, void* value, UINT winIni)
{
    Log("SystemParametersInfoA(" + std::to_string(action) + ", " + std::to_string(param) + ", " + std::to_string(winIni)
        + ")");
    // Any other action fails, leaving both the flag and the caller's value untouched.
    if (action != SPI_SETSCREENSAVERRUNNING)
        return 0;
    // The old state is read before the flag changes, because that is what the caller gets back:
    // with the flag off, a call with param 1 stores 0 in value and turns the flag on. A null value
    // skips the copy; otherwise it must have room for a BOOL.
    const BOOL previous = m_screenSaverRunning ? 1 : 0;
    m_screenSaverRunning = param != 0;
    if (value)
        std::memcpy(value, &previous, sizeof previous);
    return 1;
}

UINT THeadlessWindowSystem::GetSystemDirectoryA(char* buffer, UINT size)
{
    Log("GetSystemDirectoryA(" + std::to_string(size) + ")");
    if (m_systemDirectory.empty())
        return 0;
    const auto length = static_cast<UINT>(m_systemDirectory.size());
    // The result has two meanings: the length without the terminator when the path was copied, or
    // the size needed with it when nothing was written. The default directory has 19 characters,
    // so a size of 20 returns 19, while a size of 19 or a null buffer returns 20.
    if (!buffer || size < length + 1)
        return length + 1;
    std::memcpy(buffer, m_systemDirectory.c_str(), length + 1);
    return length;
}

HMODULE THeadlessWindowSystem::LoadLibraryA(const char* path)
{
    Log("LoadLibraryA(" + Text(path) + ")");
    // A null path is logged and answered with 0 here, so the library list is not asked about it.
    // GetProcAddress treats a null name in the same way.
    return path ? m_libraries.Load(path) : 0;
}

FARPROC THeadlessWindowSystem::GetProcAddress(HMODULE module, const char* name)
{
    Log("GetProcAddress(" + Hex(module) + ", " + Text(name) + ")");
    return name ? m_libraries.ProcAddress(module, name) : 0;
}

BOOL THeadlessWindowSystem::FreeLibrary(HMODULE module)
{
    Log("FreeLibrary(" + Hex(module) + ")");
    return m_libraries.Free(module);
}

BOOL THeadlessWindowSystem::CallVerifyScreenSavePwd(FARPROC entry, HWND parent)
{
    Log("VerifyScreenSavePwd(" + Hex(parent) + ")");
    return m_libraries.CallVerifyScreenSavePwd(entry, parent);
}

std::uint32_t THeadlessWindowSystem::CallPwdChangePasswordA(
    FARPROC entry, const char* provider, HWND parent, std::uint32_t reserved1, std::uint32_t reserved2)
{
    Log("PwdChangePasswordA(" + Text(provider) + ", " + Hex(parent) + ", " + std::to_string(reserved1) + ", "
        + std::to_string(reserved2) + ")");
    // A null provider becomes an empty text in the recorded call, so only the log line above still
    // tells the two apart.
    return m_libraries.CallPwdChangePasswordA(
        entry, TPasswordChangeCall { provider ? provider : "", parent, reserved1, reserved2 });
}

bool THeadlessWindowSystem::OpenUrl(std::string_view url)
{
    Log("OpenUrl(" + Text(url) + ")");
    // The text is only recorded and nothing is opened. The result is true for any text, an empty
    // one included.
    m_openedUrls.emplace_back(url);
    return true;
}

// ---- forms and the application window --------------------------------------

LRESULT THeadlessWindowSystem::FormWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // A window procedure is a plain function without an object, so the system is found through the
    // delivery in progress. Outside a delivery, or during one by another kind of TWin32Api, the
    // cast gives null and the message is answered with 0.
    auto* system = dynamic_cast<THeadlessWindowSystem*>(TWin32Api::Delivering());
    const THeadlessWindow* record = system ? system->Find(window) : nullptr;
    if (!record)
        return 0;
    auto it = record->Properties.find(std::string(FormProperty));
    // A window whose property is absent or null has no form to ask, so its messages are answered
    // with 0.
    if (it == record->Properties.end() || !it->second)
        return 0;
    // The property is an untyped pointer, so the cast holds only if a TForm pointer was stored.
    // CreateFormWindow stores exactly that; a pointer to a derived class stored directly could
    // carry a different address.
    auto& form = *static_cast<TForm*>(it->second);
    // As the Windows backend's peer does: a top-level form follows the new
    // desktop, then the form sees the message.
    if (message == WM_DISPLAYCHANGE && record->Parent == 0)
        form.DisplayChanged();
    return form.WndProc(message, wParam, lParam);
}

LRESULT THeadlessWindowSystem::DefaultWindowProc(HWND, UINT, WPARAM, LPARAM) { return 0; }

LRESULT THeadlessWindowSystem::ApplicationWindowProc(HWND, UINT message, WPARAM, LPARAM)
{
    auto* system = dynamic_cast<THeadlessWindowSystem*>(TWin32Api::Delivering());
    // The hand-off message is the only one that has an effect here. Before ServeHandOffs there is
    // no bell, and even that message is then answered with 0 and nothing else.
    if (message != HandOffMessage || system == nullptr || system->m_bell == nullptr)
        return 0;
    system->m_bell->Answer();
    return 0;
}

void THeadlessWindowSystem::ServeHandOffs(TMainThreadQueue& handOffs)
{
    // The bell's own flag stands for the posted message: workers never touch
    // this system's queue, which belongs to the main thread.
    m_bell = std::make_unique<THandOffBell>(handOffs, nullptr);
    // The hook runs on the workers' threads and captures the bell's address, not this system, so
    // it reads none of the system's fields. The bell must outlive every call of the hook.
    handOffs.SetWakeHook([bell = m_bell.get()] { bell->Ring(); });
}

TWindowHandle THeadlessWindowSystem::CreateFormWindow(TForm& form)
{
    // A form has at most one window from here: a repeated call returns the existing handle and
    // logs nothing.
    if (HWND existing = FormWindow(form))
        return existing;
    const TWindowStyles style = WindowStylesOf(form);
    THeadlessWindow window { .ClassName = std::string(FormClassName),
        .Caption = form.Caption(),
        .Style = style.Style,
        .ExStyle = style.ExStyle,
        .Procedure = &FormWindowProc,
        .Form = &form };
    // The owner is read once, at this point. With no application window yet it is 0, and a later
    // CreateApplicationWindow does not go back to fill it in.
    window.Owner = m_applicationWindow;
    // FormWindowProc finds the form through this property and FormWindow through the Form field,
    // so both must be set before the window can get a message.
    window.Properties[std::string(FormProperty)] = &form;
    const HWND handle = Make(std::move(window));
    Log("CreateFormWindow(" + Text(form.Name()) + ") = " + Hex(handle));
    return handle;
}

void THeadlessWindowSystem::DestroyFormWindow(TForm& form)
{
    const HWND window = FormWindow(form);
    // A form whose window is already gone is passed over without a log line, so a repeated call
    // does no harm.
    if (window == 0)
        return;
    Log("DestroyFormWindow(" + Hex(window) + ")");
    Destroy(window);
}

void THeadlessWindowSystem::ShowFormWindow(TForm& form, bool visible)
{
    HWND window = FormWindow(form);
    if (window == 0) {
        // A form without a window is already hidden, so none is made for it and nothing is logged.
        if (!visible)
            return;
        window = form.Handle();
    }
    Log("ShowFormWindow(" + Hex(window) + ", " + std::to_string(visible ? 1 : 0) + ")");
    // The handle may come from the form and not from the records, so it is looked up again; if it
    // names no live window, the call is logged and nothing else happens.
    THeadlessWindow* record = Find(window);
    if (!record)
        return;
    if (visible) {
        record->Style |= WS_VISIBLE;
        // Showing activates a top-level window; a child is never the
        // foreground window.
        if (record->Parent == 0)
            m_records.SetForegroundWindow(window);
    } else {
        // This goes to m_records and not to this class's own ShowWindow, so the log shows the one
        // ShowFormWindow line and no Win32 call the program did not make. The activation above
        // does the same.
        m_records.ShowWindow(window, SW_HIDE);
    }
}

TSize THeadlessWindowSystem::FrameExtent(TFormBorderStyle style) const
{
    // Each size is the total for both sides: 3 + 3 wide and 3 + 23 + 3 high for the fixed frames,
    // 8 + 8 and 8 + 23 + 8 for the sizing ones. A 200 by 100 client area in a bsSizeable window
    // thus takes up 216 by 139. The sizes stay the same whatever PixelsPerInch returns.
    switch (style) {
    case TFormBorderStyle::bsNone:
        return TSize { 0, 0 };
    case TFormBorderStyle::bsSingle:
    case TFormBorderStyle::bsDialog:
    case TFormBorderStyle::bsToolWindow:
        return TSize { 6, 29 };
    case TFormBorderStyle::bsSizeable:
    case TFormBorderStyle::bsSizeToolWin:
        return TSize { 16, 39 };
    }
    return TSize {};
}

TRect THeadlessWindowSystem::MaximizedBounds(TFormBorderStyle) const { return m_screen.Bounds(); }

int THeadlessWindowSystem::PixelsPerInch() const { return m_screen.PixelsPerInch(); }

HWND THeadlessWindowSystem::CreateApplicationWindow(const std::string& title)
{
    // Visible, as the window that carries the taskbar button must be (it has
    // no size, so nothing of it is seen), and marked as an application
    // window, so that hiding it or replacing its extended style shows.
    const HWND handle = Make(THeadlessWindow { .ClassName = std::string(ApplicationClassName),
        .Caption = title,
        .Style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_VISIBLE,
        .ExStyle = WS_EX_APPWINDOW,
        .Procedure = &ApplicationWindowProc });
    // Remembered for two uses: as the owner of form windows made from now on, and as the window
    // that DispatchEvents gives the hand-off message to.
    m_applicationWindow = handle;
    Log("CreateApplicationWindow(" + Text(title) + ") = " + Hex(handle));
    return handle;
}

void THeadlessWindowSystem::SetApplicationTitle(HWND window, const std::string& title)
{
    Log("SetApplicationTitle(" + Hex(window) + ", " + Text(title) + ")");
    if (THeadlessWindow* record = Find(window))
        record->Caption = title;
}

void THeadlessWindowSystem::DestroyApplicationWindow(HWND window)
{
    Log("DestroyApplicationWindow(" + Hex(window) + ")");
    // Forgotten before it is destroyed, so that later forms do not get a dead owner and
    // DispatchEvents does not aim hand-offs at a dead handle. Any other handle leaves the
    // remembered window alone.
    if (window == m_applicationWindow)
        m_applicationWindow = 0;
    Destroy(window);
}

// ---- messages and input ----------------------------------------------------

LRESULT THeadlessWindowSystem::Deliver(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // A message may wait in the queue, or come late in a broadcast, while an earlier handler
    // destroys its window. It is then dropped here, without a record in m_delivered.
    if (!Find(window))
        return 0;
    // Recorded before the procedure runs, so a message sent from inside that procedure stands
    // after the one that caused it.
    m_delivered.push_back(THeadlessMessage { window, message, wParam, lParam });
    return m_records.SendMessage(window, message, wParam, lParam);
}

LRESULT THeadlessWindowSystem::SendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Marks an event as being handled for as long as the call lasts, so that a hand-off queued
    // meanwhile is posted as HandOffMessage. Deliver opens no scope itself, because the hand-off
    // message also passes through it and is no event.
    const THandOffBell::TEventScope handling(m_bell.get());
    return Deliver(window, message, wParam, lParam);
}

void THeadlessWindowSystem::Activate(HWND window, WPARAM wParam, LPARAM otherWindow)
{
    m_queue.emplace_back(THeadlessMessage { window, WM_ACTIVATE, wParam, otherWindow });
}

void THeadlessWindowSystem::DisplayChange()
{
    // The bounds are read when the message is queued, not when it is delivered, so the screen must
    // have its new size before this call.
    const TRect desktop = m_screen.Bounds();
    // Width goes into the low 16 bits and height into the high 16: 1920 by 1080 is 0x780 and
    // 0x438, packed as 0x04380780. The mask keeps each value out of the other's half, and the
    // unsigned type lets a height of 32768 or more be shifted without signed overflow. The 32
    // passed as WPARAM is the colour depth in bits per pixel.
    const auto bits = [](int value) { return static_cast<std::uint32_t>(value) & 0xFFFF; };
    m_queue.emplace_back(THeadlessMessage { HWND_BROADCAST, WM_DISPLAYCHANGE, 32,
        static_cast<LPARAM>(bits(desktop.Width()) | (bits(desktop.Height()) << 16)) });
}

void THeadlessWindowSystem::SysCommand(HWND window, WPARAM wParam)
{
    m_queue.emplace_back(THeadlessMessage { window, WM_SYSCOMMAND, wParam, 0 });
}

void THeadlessWindowSystem::QueueInput(TForm& form, TInput input)
{
    // The event keeps the window's handle and not the form, so a form whose window is destroyed
    // before the event's turn is not touched. A form with no window yet queues handle 0, and that
    // input is dropped even if a window is made before dispatch.
    input.Window = FormWindow(form);
    m_queue.emplace_back(input);
}

void THeadlessWindowSystem::MouseMove(TForm& form, int x, int y, TShiftState shift)
{
    QueueInput(form, TInput { .Kind = TInputKind::MouseMove, .Shift = shift, .X = x, .Y = y });
}

void THeadlessWindowSystem::MouseDown(TForm& form, TMouseButton button, int x, int y, TShiftState shift)
{
    QueueInput(form, TInput { .Kind = TInputKind::MouseDown, .Button = button, .Shift = shift, .X = x, .Y = y });
}

void THeadlessWindowSystem::MouseUp(TForm& form, TMouseButton button, int x, int y, TShiftState shift)
{
    QueueInput(form, TInput { .Kind = TInputKind::MouseUp, .Button = button, .Shift = shift, .X = x, .Y = y });
}

void THeadlessWindowSystem::KeyDown(TForm& form, std::uint16_t key, TShiftState shift)
{
    QueueInput(form, TInput { .Kind = TInputKind::KeyDown, .Shift = shift, .Key = key });
}

void THeadlessWindowSystem::KeyPress(TForm& form, char key)
{
    QueueInput(form, TInput { .Kind = TInputKind::KeyPress, .Char = key });
}

bool THeadlessWindowSystem::TakesInput(HWND window) const
{
    // Climbs from the window through its parents, so a visible, enabled child of a hidden parent
    // gets no input. The climb ends where Find knows no window for the parent handle. Owners are
    // not looked at: a disabled owner does not block the windows it owns.
    for (const THeadlessWindow* record = Find(window); record; record = Find(record->Parent))
        if (!record->Visible() || !record->Enabled())
            return false;
    // For a handle that is not a window the loop body does not run at all, so this check is what
    // refuses it.
    return Find(window) != nullptr;
}

void THeadlessWindowSystem::Dispatch(const THeadlessMessage& message)
{
    if (message.Window != HWND_BROADCAST) {
        Deliver(message.Window, message.Message, message.WParam, message.LParam);
        return;
    }
    // Every top-level window, hidden and disabled ones too, but no child.
    for (HWND window : m_records.TopLevel())
        Deliver(window, message.Message, message.WParam, message.LParam);
}

void THeadlessWindowSystem::Dispatch(const TInput& input)
{
    const THeadlessWindow* record = Find(input.Window);
    // Checked when the input's turn comes, not when it was queued: a window disabled by an earlier
    // event loses the input already waiting for it. Windows without a form take none.
    if (!record || !record->Form || !TakesInput(input.Window)) {
        ++m_droppedInput;
        return;
    }
    // Taken from the record before the handler runs, since the handler may destroy the window and
    // its record; the record is not read after this.
    TForm& form = *record->Form;
    switch (input.Kind) {
    case TInputKind::MouseMove:
        form.InputMouseMove(input.Shift, input.X, input.Y);
        break;
    case TInputKind::MouseDown:
        form.InputMouseDown(input.Button, input.Shift, input.X, input.Y);
        break;
    case TInputKind::MouseUp:
        form.InputMouseUp(input.Button, input.Shift, input.X, input.Y);
        break;
    case TInputKind::KeyDown:
        form.InputKeyDown(input.Key, input.Shift);
        break;
    case TInputKind::KeyPress:
        form.InputKeyPress(input.Char);
        break;
    }
}

bool THeadlessWindowSystem::DispatchEvents()
{
    // Only what is waiting now: events queued while these run wait for the
    // next turn. Each is taken off before it runs, so one that throws leaves
    // the rest queued.
    // The hand-off message comes first, as posted messages come before
    // input; it only runs hand-offs, so it is no event that could hold the
    // thread in a loop of its own.
    bool dispatched = false;
    if (m_bell && m_bell->Posted() && m_applicationWindow != 0) {
        Deliver(m_applicationWindow, HandOffMessage, 0, 0);
        dispatched = true;
    }
    // With two events waiting and the first one queuing a third, the count stays 2 and the third
    // is left for the next call.
    std::size_t waiting = m_queue.size();
    // The count alone is not enough: a handler may run a loop of its own that calls DispatchEvents
    // and empties the queue, and front() on an empty deque is undefined.
    while (waiting-- > 0 && !m_queue.empty()) {
        TEvent event = std::move(m_queue.front());
        m_queue.pop_front();
        // One scope for each event, closed at the end of its turn and also when the handler
        // throws.
        const THandOffBell::TEventScope handling(m_bell.get());
        std::visit([this](const auto& e) { Dispatch(e); }, event);
        dispatched = true;
    }
    // True means that something was taken off, even if it was input that was dropped or a message
    // to a window that is gone.
    return dispatched;
}

// Returns at once when an event is queued or a hand-off message is posted, so that the caller can
// go on to DispatchEvents. Otherwise the timeout passes unchanged to the hand-off queue.
void THeadlessWindowSystem::WaitForEvents(TMainThreadQueue& handOffs, int timeoutMs)
{
    // Window events come only from this thread, so with none queued only a
    // worker's hand-off can end the wait.
    if (m_queue.empty() && !(m_bell && m_bell->Posted()))
        handOffs.WaitForWork(timeoutMs);
}

} // namespace Tarvex
