#pragma once

#include "platform/ui/TrackBar.h"
#include "platform/x11/qt/peers/ControlPeer.h"

class QSlider;

namespace Tarvex {

// A horizontal QSlider; a move by the user, mouse or key, sets the
// model's position, which fires OnChange only when it really changed.
class TQtTrackBarPeer final : public TQtControlPeer {
public:
    TQtTrackBarPeer(TTrackBar& control, TQtPeerHost& host);

protected:
    bool TakesFocus() const override { return true; }
    void ApplyValue() override;

private:
    QSlider* Typed() const;

    TTrackBar& m_trackBar;
};

} // namespace Tarvex
