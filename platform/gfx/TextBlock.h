#pragma once

#include "platform/gfx/Font.h"
#include "platform/gfx/Rect.h"

#include <optional>
#include <string_view>

namespace Tarvex {

class TGlyphRenderer;

// The size of a block of text as a label shows it: a line for each line
// break (CR, LF or CR LF) and, given a width to wrap at, a new line before
// each word that would reach past it; a word wider than that stays whole
// on a line of its own. As wide as its widest line, one line high per line.
TSize TextBlockExtent(TGlyphRenderer& glyphs, const TFont& font, std::string_view text, std::optional<int> wrapWidth);

} // namespace Tarvex
