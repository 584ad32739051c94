#pragma once

#include <ostream>

namespace Tarvex {

// A one-line progress bar, redrawn in place. It draws only on a terminal:
// when its stream goes to a file or a pipe it stays silent, so logs keep
// nothing but real messages.
class TProgress {
public:
    TProgress(std::ostream& out, bool isTerminal, int total);
    TProgress(const TProgress&) = delete;
    TProgress& operator=(const TProgress&) = delete;
    // Ends the line the bar stands on.
    ~TProgress();

    void Show(int done);

private:
    static constexpr int BarWidth = 40;

    std::ostream& m_out;
    bool m_active;
    int m_total;
    int m_lastFilled { -1 };
    bool m_drawn { false };
};

// Whether standard error is a terminal.
bool StderrIsTerminal();

} // namespace Tarvex
