#pragma once

#include "platform/ui/Label.h"
#include "platform/win32/peers/ControlPeer.h"

namespace Tarvex {

// A static text in the label's font and ink. Only a label with a click
// event takes the mouse; the others let it through to what lies beneath.
class TWin32LabelPeer final : public TWin32ControlPeer {
public:
    TWin32LabelPeer(TLabel& label, TWin32PeerHost& host, int id);

    void Command(WORD code) override;
    HBRUSH Colors(HDC dc, UINT message) override;

protected:
    void ApplyValue() override;

private:
    TLabel& m_label;
};

} // namespace Tarvex
