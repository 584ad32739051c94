#pragma once

#include "platform/ui/GroupBox.h"
#include "platform/win32/peers/ControlPeer.h"

namespace Tarvex {

// The system's group box: a frame with the caption in its top edge. It
// fills its own inside, which the system's leaves to the window beneath,
// because here the window beneath is the panel, which does not paint
// where a sibling lies over it.
class TWin32GroupBoxPeer final : public TWin32ControlPeer {
public:
    TWin32GroupBoxPeer(TGroupBox& groupBox, TWin32PeerHost& host, int id);
};

} // namespace Tarvex
