#pragma once

#include <memory>

namespace Tarvex {

// A worker's pause that ends early once the gate is opened, one per system,
// since the waits they offer differ in how late they wake
// (docs/waits-under-wine.md).
class TPauseGate {
public:
    TPauseGate();
    ~TPauseGate();
    TPauseGate(const TPauseGate&) = delete;
    TPauseGate& operator=(const TPauseGate&) = delete;

    // Returns after ms milliseconds, or at once when the gate is open, or as
    // soon as it opens.
    void Pause(int ms);
    // Opens the gate for good, waking every pause now and later.
    void Open();

private:
    struct TImpl;
    std::unique_ptr<TImpl> m_impl;
};

} // namespace Tarvex
