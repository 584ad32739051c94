#pragma once

#include "platform/gfx/Font.h"
#include "platform/gfx/Rect.h"

#include <string_view>

namespace Tarvex {

class TSurface;

// The system's text output, per backend. Each byte of the text is one
// character of the backend's 8-bit code page. The text drawn at (x, y) has
// the top of its character cell at y; the ink is drawn in font.Color over
// what is already there (no background), clipped to clip.
class TGlyphRenderer {
public:
    virtual ~TGlyphRenderer() = default;
    virtual void TextOut(
        TSurface& target, int x, int y, const TFont& font, std::string_view text, const TRect& clip) = 0;
    // What TextOut of text takes up: the sum of its characters' advances,
    // and the height of the font's character cell, the height of one line.
    virtual TSize TextExtent(const TFont& font, std::string_view text) = 0;
};

} // namespace Tarvex
