#pragma once

#include <memory>

namespace Tarvex {

// A worker's pause that ends early once the gate is opened, one source per
// backend: the waits the system offers differ in how close to the asked
// time they wake (under Wine, a condition variable's timed wait oversleeps
// by more than a millisecond, which costs a tenth of the fastest pace).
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
