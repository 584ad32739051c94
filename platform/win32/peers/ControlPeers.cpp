// The model's form headers carry the Win32 facade's constants, which the
// system's headers would turn into macros: they come first.
#include "platform/ui/Application.h"
#include "platform/ui/Form.h"

#include "platform/win32/peers/ButtonPeer.h"
#include "platform/win32/peers/CheckBoxPeer.h"
#include "platform/win32/peers/ComboBoxPeer.h"
#include "platform/win32/peers/ControlPeer.h"
#include "platform/win32/peers/ControlPeers.h"
#include "platform/win32/peers/ControlsLibrary.h"
#include "platform/win32/peers/EditPeer.h"
#include "platform/win32/peers/GroupBoxPeer.h"
#include "platform/win32/peers/LabelPeer.h"
#include "platform/win32/peers/PanelPeer.h"
#include "platform/win32/peers/PeerFonts.h"
#include "platform/win32/peers/PeerKeys.h"
#include "platform/win32/peers/TrackBarPeer.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace Tarvex {
namespace {

// Clear of the identifiers the system gives meaning to (IDOK, IDCANCEL).
constexpr int FirstControlId = 100;

// A window for each kind of control the panel uses. A picture box gets
// none: the form window takes the mouse there and the form routes it.
std::unique_ptr<TWin32ControlPeer> MakePeer(TControl& control, TWin32PeerHost& host, int id)
{
    if (auto* checkBox = dynamic_cast<TCheckBox*>(&control))
        return std::make_unique<TWin32CheckBoxPeer>(*checkBox, host, id);
    if (auto* button = dynamic_cast<TButton*>(&control))
        return std::make_unique<TWin32ButtonPeer>(*button, host, id);
    if (auto* edit = dynamic_cast<TEdit*>(&control))
        return std::make_unique<TWin32EditPeer>(*edit, host, id);
    if (auto* comboBox = dynamic_cast<TComboBox*>(&control))
        return std::make_unique<TWin32ComboBoxPeer>(*comboBox, host, id);
    if (auto* trackBar = dynamic_cast<TTrackBar*>(&control))
        return std::make_unique<TWin32TrackBarPeer>(*trackBar, host, id);
    if (auto* groupBox = dynamic_cast<TGroupBox*>(&control))
        return std::make_unique<TWin32GroupBoxPeer>(*groupBox, host, id);
    if (auto* panel = dynamic_cast<TPanel*>(&control))
        return std::make_unique<TWin32PanelPeer>(*panel, host, id);
    if (auto* label = dynamic_cast<TLabel*>(&control))
        return std::make_unique<TWin32LabelPeer>(*label, host, id);
    return nullptr;
}

TWin32ControlPeer* WindowPeerOf(const TControl* control)
{
    return control ? dynamic_cast<TWin32ControlPeer*>(control->Peer()) : nullptr;
}

} // namespace

struct TWin32ControlPeers::TImpl final : TWin32PeerHost {
    TImpl(TForm& form, HWND formWindow);
    ~TImpl();
    TImpl(const TImpl&) = delete;
    TImpl& operator=(const TImpl&) = delete;

    HWND FormWindow() const override { return m_formWindow; }
    HFONT FontFor(const TFont& font) override { return m_fonts.For(font); }
    void Changed(TControl& control) override;
    void Guarded(const std::function<void()>& call) override;

    bool HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
    bool PreTranslate(const MSG& message);

private:
    void Build(const TWinControl& container, int& nextId);
    void ApplyTree(const TControl& control);
    void ApplyZOrder();
    void CollectZOrder(const TWinControl& container, std::vector<HWND>& order) const;
    TWin32ControlPeer* PeerOf(HWND window) const;
    TWin32ControlPeer* PeerOwning(HWND window) const;
    void SyncFocus();
    void FocusPeerOf(const TWinControl* control);
    bool KeyDown(const MSG& message);
    bool KeyPress(const MSG& message, TWin32ControlPeer& target);

    TForm& m_form;
    HWND m_formWindow { nullptr };
    // Declared first: given back last, after every window of its classes.
    TControlsLibrary m_library;
    // Before the peers: their windows use the fonts until they go.
    TPeerFonts m_fonts;
    std::vector<std::unique_ptr<TWin32ControlPeer>> m_peers;
    std::unordered_map<HWND, TWin32ControlPeer*> m_byWindow;
    // The windows from the bottom up, as last applied.
    std::vector<HWND> m_zOrder;
    // The form's active control as last seen, to tell who moved the focus.
    TWinControl* m_lastActive { nullptr };
    bool m_live { false };
};

TWin32ControlPeers::TImpl::TImpl(TForm& form, HWND formWindow)
    : m_form(form)
    , m_formWindow(formWindow)
{
    // The rain is drawn straight into the form window; it must not be drawn
    // over the controls.
    const LONG_PTR style = GetWindowLongPtrA(m_formWindow, GWL_STYLE);
    if ((style & WS_CLIPCHILDREN) == 0)
        SetWindowLongPtrA(m_formWindow, GWL_STYLE, style | WS_CLIPCHILDREN);
    int nextId = FirstControlId;
    Build(m_form, nextId);
    m_live = true;
    ApplyZOrder();
    for (const auto& peer : m_peers)
        peer->Apply();
    SyncFocus();
}

// The windows go first, while everything they may still notify of on the
// way out is intact; none of those late notifications reaches the model.
TWin32ControlPeers::TImpl::~TImpl()
{
    m_live = false;
    m_byWindow.clear();
    while (!m_peers.empty())
        m_peers.pop_back();
}

void TWin32ControlPeers::TImpl::Build(const TWinControl& container, int& nextId)
{
    for (int i = 0; i < container.ControlCount(); ++i) {
        TControl& control = *container.Controls(i);
        if (std::unique_ptr<TWin32ControlPeer> peer = MakePeer(control, *this, nextId)) {
            ++nextId;
            if (peer->Window())
                m_byWindow.emplace(peer->Window(), peer.get());
            m_peers.push_back(std::move(peer));
        }
        if (const auto* inner = dynamic_cast<const TWinControl*>(&control))
            Build(*inner, nextId);
    }
}

// A container's place, visibility, enabled state and font are all part of
// what its controls' windows show.
void TWin32ControlPeers::TImpl::Changed(TControl& control)
{
    if (!m_live)
        return;
    ApplyTree(control);
    ApplyZOrder();
}

void TWin32ControlPeers::TImpl::ApplyTree(const TControl& control)
{
    if (TWin32ControlPeer* peer = WindowPeerOf(&control))
        peer->Apply();
    if (const auto* container = dynamic_cast<const TWinControl*>(&control)) {
        for (int i = 0; i < container->ControlCount(); ++i)
            ApplyTree(*container->Controls(i));
    }
}

// Each container lies under everything it holds, and a later sibling with
// all it holds over an earlier one: the model's painting order.
void TWin32ControlPeers::TImpl::CollectZOrder(const TWinControl& container, std::vector<HWND>& order) const
{
    for (int i = 0; i < container.ControlCount(); ++i) {
        const TControl& control = *container.Controls(i);
        if (const TWin32ControlPeer* peer = WindowPeerOf(&control); peer && peer->Window())
            order.push_back(peer->Window());
        if (const auto* inner = dynamic_cast<const TWinControl*>(&control))
            CollectZOrder(*inner, order);
    }
}

void TWin32ControlPeers::TImpl::ApplyZOrder()
{
    std::vector<HWND> order;
    CollectZOrder(m_form, order);
    if (order == m_zOrder)
        return;
    m_zOrder = std::move(order);
    for (const HWND window : m_zOrder)
        SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void TWin32ControlPeers::TImpl::Guarded(const std::function<void()>& call)
{
    try {
        call();
    } catch (...) {
        // Without an application there is no report to give the error to,
        // and it must not unwind through the system's frames.
        if (TApplication* application = m_form.Application())
            application->HandleException(std::current_exception());
    }
}

TWin32ControlPeer* TWin32ControlPeers::TImpl::PeerOf(HWND window) const
{
    const auto found = m_byWindow.find(window);
    return found != m_byWindow.end() ? found->second : nullptr;
}

// A control's own child windows (the edit inside a combo box) count as
// the control.
TWin32ControlPeer* TWin32ControlPeers::TImpl::PeerOwning(HWND window) const
{
    for (HWND up = window; up && up != m_formWindow; up = GetParent(up)) {
        if (TWin32ControlPeer* peer = PeerOf(up))
            return peer;
    }
    return nullptr;
}

bool TWin32ControlPeers::TImpl::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    switch (message) {
    case WM_COMMAND:
        if (TWin32ControlPeer* peer = PeerOf(reinterpret_cast<HWND>(lParam))) {
            peer->Command(HIWORD(wParam));
            result = 0;
            return true;
        }
        return false;
    case WM_HSCROLL:
    case WM_VSCROLL:
        if (TWin32ControlPeer* peer = PeerOf(reinterpret_cast<HWND>(lParam))) {
            peer->Scrolled();
            result = 0;
            return true;
        }
        return false;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
        if (TWin32ControlPeer* peer = PeerOf(reinterpret_cast<HWND>(lParam))) {
            result = reinterpret_cast<LRESULT>(peer->Colors(reinterpret_cast<HDC>(wParam), message));
            return true;
        }
        return false;
    case WM_SETCURSOR: {
        // A child passes the question to its parent first.
        const TWin32ControlPeer* peer = PeerOf(reinterpret_cast<HWND>(wParam));
        if (!peer || LOWORD(lParam) != HTCLIENT || peer->Control().Cursor() == TCursor::crDefault)
            return false;
        SetCursor(peer->Control().Cursor() == TCursor::crHandPoint ? LoadCursorA(nullptr, IDC_HAND) : nullptr);
        result = TRUE;
        return true;
    }
    default:
        return false;
    }
}

// The focus is moved by the model (Tab, the first show, code) and by the
// user (a click on a control); whichever moved last is followed.
void TWin32ControlPeers::TImpl::SyncFocus()
{
    const HWND focus = GetFocus();
    const bool formHasFocus = focus && (focus == m_formWindow || IsChild(m_formWindow, focus));
    TWinControl* active = m_form.ActiveControl();
    if (active != m_lastActive) {
        m_lastActive = active;
        if (formHasFocus)
            FocusPeerOf(active);
        return;
    }
    if (!formHasFocus)
        return;
    if (TWin32ControlPeer* focused = PeerOwning(focus)) {
        auto* control = dynamic_cast<TWinControl*>(&focused->Control());
        if (control && control != active) {
            m_form.SetActiveControl(control);
            m_lastActive = control;
        }
        return;
    }
    // The form window itself has the focus back, as when it is activated;
    // like a dialog it hands it on to its active control.
    FocusPeerOf(active);
}

void TWin32ControlPeers::TImpl::FocusPeerOf(const TWinControl* control)
{
    const TWin32ControlPeer* peer = WindowPeerOf(control);
    const HWND window = peer ? peer->Window() : nullptr;
    if (window && GetFocus() != window && IsWindowVisible(window) && IsWindowEnabled(window))
        SetFocus(window);
}

bool TWin32ControlPeers::TImpl::PreTranslate(const MSG& message)
{
    if (!m_live)
        return false;
    SyncFocus();
    if (message.message != WM_KEYDOWN && message.message != WM_CHAR)
        return false;
    TWin32ControlPeer* target = PeerOwning(message.hwnd);
    if (!target)
        return false;
    return message.message == WM_KEYDOWN ? KeyDown(message) : KeyPress(message, *target);
}

// The form sees the key first (its key handler, then the dialog keys); a
// key it takes as a dialog key goes no further, any other goes on to the
// control.
bool TWin32ControlPeers::TImpl::KeyDown(const MSG& message)
{
    const auto key = static_cast<std::uint16_t>(message.wParam);
    const bool dialogKey = m_form.TakesDialogKey(key);
    const bool wasVisible = m_form.Visible();
    Guarded([&] { m_form.InputKeyDown(key, CurrentShiftState()); });
    SyncFocus();
    return dialogKey || (wasVisible && !m_form.Visible());
}

// The form's key handler sees the character; what it does to an edit is
// the window's to do (at the caret, over a selection), so the model's own
// typing is done on a copy that the window's text then replaces.
bool TWin32ControlPeers::TImpl::KeyPress(const MSG& message, TWin32ControlPeer& target)
{
    const auto key = static_cast<char>(static_cast<unsigned char>(message.wParam));
    const bool wasVisible = m_form.Visible();
    {
        const TWin32ControlPeer::TEcho echo(target);
        Guarded([&] { m_form.InputKeyPress(key); });
    }
    target.TakeWindowValue();
    return wasVisible && !m_form.Visible();
}

TWin32ControlPeers::TWin32ControlPeers(TForm& form, HWND formWindow)
    : m_impl(std::make_unique<TImpl>(form, formWindow))
{
}

TWin32ControlPeers::~TWin32ControlPeers() = default;

bool TWin32ControlPeers::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    return m_impl->HandleMessage(message, wParam, lParam, result);
}

bool TWin32ControlPeers::PreTranslate(const MSG& message) { return m_impl->PreTranslate(message); }

} // namespace Tarvex
