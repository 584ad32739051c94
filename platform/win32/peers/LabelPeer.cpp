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
        return label.WordWrap() ? SS_LEFT : SS_LEFTNOWORDWRAP;
    }
}

} // namespace

TLabelPeer::TLabelPeer(TLabel& label, TPeerHost& host, int id)
    : TWindowPeer(label, host, TWindowKind { "STATIC", AlignmentStyle(label) | (label.OnClick ? SS_NOTIFY : 0), 0 }, id)
    , m_label(label)
{
}

void TLabelPeer::Command(WORD code)
{
    if (code == STN_CLICKED)
        Host().Guarded([this] { m_label.Click(); });
}

HBRUSH TLabelPeer::Colors(HDC dc, UINT message)
{
    const HBRUSH background = TWindowPeer::Colors(dc, message);
    SetBkMode(dc, TRANSPARENT);
    return background;
}

void TLabelPeer::ApplyValue()
{
    const LONG_PTR style = GetWindowLongPtrA(Window(), GWL_STYLE);
    const auto wanted = static_cast<LONG_PTR>(AlignmentStyle(m_label));
    if ((style & SS_TYPEMASK) == wanted)
        return;
    SetWindowLongPtrA(Window(), GWL_STYLE, (style & ~static_cast<LONG_PTR>(SS_TYPEMASK)) | wanted);
    InvalidateRect(Window(), nullptr, TRUE);
}

} // namespace Tarvex
