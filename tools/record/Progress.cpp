#include "tools/record/Progress.h"

#include <string>
#include <unistd.h>

namespace Tarvex {

TProgress::TProgress(std::ostream& out, bool isTerminal, int total)
    : m_out(out)
    , m_active(isTerminal && total > 0)
    , m_total(total)
{
}

TProgress::~TProgress()
{
    if (m_drawn)
        m_out << '\n' << std::flush;
}

void TProgress::Show(int done)
{
    if (!m_active)
        return;
    int filled = static_cast<int>(static_cast<long long>(done) * BarWidth / m_total);
    // Redraw only when the bar moves: a terminal is slow next to a frame.
    if (filled == m_lastFilled && done != m_total)
        return;
    m_lastFilled = filled;
    m_out << "\rframe " << done << '/' << m_total << " [" << std::string(filled, '#')
          << std::string(BarWidth - filled, ' ') << ']' << std::flush;
    m_drawn = true;
}

bool StderrIsTerminal() { return ::isatty(STDERR_FILENO) == 1; }

} // namespace Tarvex
