/*
 * Looks a font up by name, style bits and size, and creates it only on a miss.
 */
#include "platform/win32/peers/PeerFonts.h"

#include "platform/win32/GdiFont.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace Tarvex {

HFONT TPeerFonts::For(const TFont& font)
{
    TKey key { font.Name, font.Style.Bits(), font.Size };
    if (const auto found = m_fonts.find(key); found != m_fonts.end())
        return found->second.get();
    TFontHandle made = CreateGdiFont(font);
    // A failure is not stored, so the next call tries again.
    if (!made)
        return nullptr;
    return m_fonts.emplace(std::move(key), std::move(made)).first->second.get();
}

} // namespace Tarvex
