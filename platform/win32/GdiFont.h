#pragma once

#include "platform/gfx/Font.h"
#include "platform/win32/WinHandle.h"

namespace Tarvex {

// A GDI font for a model font. Sizes are points at 96 dots per inch
// whatever the system's setting, so glyph cells and the panel's layout are
// the same everywhere.
TFontHandle CreateGdiFont(const TFont& font);

} // namespace Tarvex
