/*
 * Shows a label as a STATIC window whose alignment is set at creation and corrected in place when
 * the model's differs.
 */
#include "platform/win32/peers/LabelPeer.h"

namespace Tarvex {
namespace {

DWORD AlignmentStyle(const TLabel& label)
{
    switch (label.Alignment()) {
    case TAlignment::taRightJustify:
        return SS_RIGHT;
    case TAlignment::taCenter:
        return SS_CENTER;
    default:
        // Word wrap matters only here: the system's right and centre types always wrap.
        return label.WordWrap() ? SS_LEFT : SS_LEFTNOWORDWRAP;
    }
}

} // namespace

TWin32LabelPeer::TWin32LabelPeer(TLabel& label, TWin32PeerHost& host, int id)
    : TWin32ControlPeer(
        label, host, TWindowKind { "STATIC", AlignmentStyle(label) | (label.OnClick ? SS_NOTIFY : 0), 0 }, id)
    , m_label(label)
{
}

void TWin32LabelPeer::Command(WORD code)
{
    if (code == STN_CLICKED)
        Host().Guarded([this] { m_label.Click(); });
}

HBRUSH TWin32LabelPeer::Colors(HDC dc, UINT message)
{
    // The mode is set after the base call, so transparent is what holds when the text is drawn.
    const HBRUSH background = TWin32ControlPeer::Colors(dc, message);
    SetBkMode(dc, TRANSPARENT);
    return background;
}

void TWin32LabelPeer::ApplyValue()
{
    const LONG_PTR style = GetWindowLongPtrA(Window(), GWL_STYLE);
    const auto wanted = static_cast<LONG_PTR>(AlignmentStyle(m_label));
    if ((style & SS_TYPEMASK) == wanted)
        return;
    // SS_NOTIFY lies outside SS_TYPEMASK, so changing the type keeps the click setting made at
    // creation.
    SetWindowLongPtrA(Window(), GWL_STYLE, (style & ~static_cast<LONG_PTR>(SS_TYPEMASK)) | wanted);
    InvalidateRect(Window(), nullptr, TRUE);
}

} // namespace Tarvex
