#pragma once

#include "platform/ui/TrackBar.h"
#include "platform/win32/peers/ControlPeer.h"

namespace Tarvex {

// A horizontal track bar of the common controls with a tick at every
// step on the model's side, a thumb of the model's length, and the model's
// range, page size and position.
class TWin32TrackBarPeer final : public TWin32ControlPeer {
public:
    TWin32TrackBarPeer(TTrackBar& trackBar, TWin32PeerHost& host, int id);

    void Scrolled() override;

protected:
    void ApplyValue() override;
    bool ShowsCaption() const override { return false; }

private:
    TTrackBar& m_trackBar;
    // The window cannot be asked for its tick frequency.
    int m_frequency { 0 };
};

} // namespace Tarvex
