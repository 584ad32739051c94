#include "platform/headless/Screen.h"

#include "platform/linux/FontconfigFamilies.h"

namespace Tarvex {

std::vector<std::string> THeadlessScreen::Fonts() const
{
    // Listing every installed font takes a while, and most runs never ask.
    std::lock_guard lock(m_fontsMutex);
    if (!m_fonts)
        m_fonts = FontconfigFamilies();
    return *m_fonts;
}

void THeadlessScreen::SetFonts(std::vector<std::string> fonts)
{
    std::lock_guard lock(m_fontsMutex);
    m_fonts = std::move(fonts);
}

} // namespace Tarvex
