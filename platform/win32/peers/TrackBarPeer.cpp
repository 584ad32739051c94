/*
 * Keeps a track bar window and its model in step both ways. Scrolled carries the thumb's position
 * to the model under the host's guard. ApplyValue goes the other way and sends only the settings
 * that differ.
 */
#include "platform/win32/peers/TrackBarPeer.h"

#include <commctrl.h>

namespace Tarvex {
namespace {

DWORD TickSide(TTickMark marks)
{
    switch (marks) {
    case TTickMark::tmTopLeft:
        return TBS_TOP;
    case TTickMark::tmBoth:
        return TBS_BOTH;
    default:
        return TBS_BOTTOM;
    }
}

TWindowKind TrackBarKind(const TTrackBar& trackBar)
{
    // TBS_FIXEDLENGTH lets ApplyValue set the thumb's length, and TBS_AUTOTICKS is needed for the
    // tick frequency to count.
    return TWindowKind { TRACKBAR_CLASSA, TBS_HORZ | TBS_AUTOTICKS | TBS_FIXEDLENGTH | TickSide(trackBar.TickMarks()),
        0 };
}

} // namespace

TWin32TrackBarPeer::TWin32TrackBarPeer(TTrackBar& trackBar, TWin32PeerHost& host, int id)
    : TWin32ControlPeer(trackBar, host, TrackBarKind(trackBar), id)
    , m_trackBar(trackBar)
{
}

// Every move of the thumb, by mouse or key, ends here; the model fires
// OnChange only when the position really changed.
void TWin32TrackBarPeer::Scrolled()
{
    const auto position = static_cast<int>(Send(TBM_GETPOS));
    Host().Guarded([this, position] { m_trackBar.SetPosition(position); });
}

void TWin32TrackBarPeer::ApplyValue()
{
    if (Send(TBM_GETRANGEMIN) != m_trackBar.Min())
        Send(TBM_SETRANGEMIN, TRUE, m_trackBar.Min());
    if (Send(TBM_GETRANGEMAX) != m_trackBar.Max())
        Send(TBM_SETRANGEMAX, TRUE, m_trackBar.Max());
    if (Send(TBM_GETPAGESIZE) != m_trackBar.PageSize())
        Send(TBM_SETPAGESIZE, 0, m_trackBar.PageSize());
    if (Send(TBM_GETTHUMBLENGTH) != m_trackBar.ThumbLength())
        Send(TBM_SETTHUMBLENGTH, static_cast<WPARAM>(m_trackBar.ThumbLength()));
    // The field starts at 0, so the first pass sends any other frequency.
    if (m_frequency != m_trackBar.Frequency()) {
        m_frequency = m_trackBar.Frequency();
        Send(TBM_SETTICFREQ, static_cast<WPARAM>(m_frequency));
    }
    // Comes after the range because the control clamps to it: with a maximum still at 100, a
    // position of 150 would end at 100.
    if (Send(TBM_GETPOS) != m_trackBar.Position())
        Send(TBM_SETPOS, TRUE, m_trackBar.Position());
}

} // namespace Tarvex
