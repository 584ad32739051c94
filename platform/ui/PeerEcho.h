#pragma once

#include <utility>

namespace Tarvex {

// A control peer's note that the model is being brought to what its widget
// already shows, so that the peer does not write that value back meanwhile.
class TPeerEcho {
public:
    // While one is held the peer leaves the widget's value alone.
    class TEcho {
    public:
        explicit TEcho(TPeerEcho& peer)
            : m_peer(peer)
            , m_was(std::exchange(peer.m_echo, true))
        {
        }
        ~TEcho() { m_peer.m_echo = m_was; }
        TEcho(const TEcho&) = delete;
        TEcho& operator=(const TEcho&) = delete;

    private:
        TPeerEcho& m_peer;
        bool m_was { false };
    };

protected:
    bool Echoing() const { return m_echo; }

private:
    bool m_echo { false };
};

} // namespace Tarvex
