#pragma once

#include "platform/ui/Button.h"
#include "platform/win32/peers/ControlPeer.h"

namespace Tarvex {

// A push button; the system's default-button look only for a Default one.
class TWin32ButtonPeer final : public TWin32ControlPeer {
public:
    TWin32ButtonPeer(TButton& button, TWin32PeerHost& host, int id);

    void Command(WORD code) override;

protected:
    void ApplyValue() override;

private:
    TButton& m_button;
};

} // namespace Tarvex
