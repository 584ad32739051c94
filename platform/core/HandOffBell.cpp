#include "platform/core/HandOffBell.h"

#include "platform/core/MainThreadQueue.h"

#include <utility>

namespace Tarvex {

THandOffBell::THandOffBell(TMainThreadQueue& handOffs, std::function<void()> post)
    : m_handOffs(handOffs)
    , m_post(std::move(post))
{
}

void THandOffBell::Ring()
{
    if (m_eventDepth.load() > 0)
        Post();
}

int THandOffBell::Answer()
{
    m_posted.store(false);
    return m_handOffs.RunPending();
}

void THandOffBell::Post()
{
    if (!m_posted.exchange(true) && m_post)
        m_post();
}

// The depth goes up before the queue is looked at, and a worker queues before
// it reads the depth: one of the two sees the other, so a hand-off queued
// just as an event begins still gets its message.
THandOffBell::TEventScope::TEventScope(THandOffBell* bell)
    : m_bell(bell)
{
    if (m_bell == nullptr)
        return;
    if (m_bell->m_eventDepth.fetch_add(1) == 0 && m_bell->m_handOffs.HasPending())
        m_bell->Post();
}

THandOffBell::TEventScope::~TEventScope()
{
    if (m_bell != nullptr)
        m_bell->m_eventDepth.fetch_sub(1);
}

} // namespace Tarvex
