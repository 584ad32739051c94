#pragma once

#include "platform/gfx/Font.h"
#include "platform/win32/WinApi.h"
#include "platform/win32/WinHandle.h"

#include <map>
#include <string>
#include <tuple>

namespace Tarvex {

// The fonts the controls of one form are shown in: one system font for
// each distinct face, style and size, made on first use and kept as long
// as the controls may use it.
class TPeerFonts {
public:
    // Null when the system cannot make the font; the control then keeps
    // the one it has.
    HFONT For(const TFont& font);

private:
    using TKey = std::tuple<std::string, unsigned, int>;
    std::map<TKey, TFontHandle> m_fonts;
};

} // namespace Tarvex
