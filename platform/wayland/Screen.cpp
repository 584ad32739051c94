/*
 * Lists the fonts once, under a lock, and gives each caller its own copy.
 */
#include "platform/wayland/Screen.h"

#include "platform/linux/FontconfigFamilies.h"

namespace Tarvex {

std::vector<std::string> TWaylandScreen::Fonts() const
{
    std::lock_guard lock(m_fontsMutex);
    if (!m_fonts)
        m_fonts = FontconfigFamilies();
    return *m_fonts;
}

} // namespace Tarvex
