#pragma once

struct _XDisplay;

namespace Tarvex {

// Catches the X errors of the requests made while it is alive: a window of
// another program may be gone at any moment, and the default handler would
// end the program for it. Errors outside a trap are ignored as well, for
// the same reason.
class TX11ErrorTrap {
public:
    explicit TX11ErrorTrap(_XDisplay* display);
    ~TX11ErrorTrap();
    TX11ErrorTrap(const TX11ErrorTrap&) = delete;
    TX11ErrorTrap& operator=(const TX11ErrorTrap&) = delete;

    // Waits for the server's answers so far; true when any was an error.
    bool Failed();

    // Installed once per program: ignores errors rather than exiting.
    static void InstallQuietHandler();

private:
    _XDisplay* m_display;
    int m_previousCount { 0 };
};

} // namespace Tarvex
