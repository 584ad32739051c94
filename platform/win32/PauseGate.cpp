#include "platform/PauseGate.h"

#include "platform/win32/WinHandle.h"

#include <stdexcept>

namespace Tarvex {

// A manual-reset event: once set it stays set, so a pause that starts after
// the gate opened returns at once, with no lock around the test.
struct TPauseGate::TImpl {
    TKernelHandle Opened { CreateEventA(nullptr, TRUE, FALSE, nullptr) };
};

TPauseGate::TPauseGate() : m_impl(std::make_unique<TImpl>())
{
    if (!m_impl->Opened)
        throw std::runtime_error("The system could not make an event for a worker's pause.");
}

TPauseGate::~TPauseGate() = default;

void TPauseGate::Pause(int ms)
{
    WaitForSingleObject(m_impl->Opened.get(), static_cast<DWORD>(ms));
}

void TPauseGate::Open()
{
    SetEvent(m_impl->Opened.get());
}

} // namespace Tarvex
