#pragma once

#include "platform/gfx/GlyphRenderer.h"

#include <memory>

namespace Tarvex {

// Glyphs rasterised by FreeType in faces matched by fontconfig. Bytes are
// characters of Windows code page 1252; the bytes that code page leaves
// undefined (1 to 31, 0x81, 0x8D, 0x8F, 0x90, 0x9D) show the symbols listed
// in CodePage.cpp. Rendered glyph masks are kept per face, size, style and
// byte, so drawing the same glyph again costs a blend, not a rasterisation.
class TFreeTypeGlyphRenderer final : public TGlyphRenderer {
public:
    TFreeTypeGlyphRenderer();
    ~TFreeTypeGlyphRenderer() override;

    void TextOut(TSurface& target, int x, int y, const TFont& font, std::string_view text, const TRect& clip) override;
    TSize TextExtent(const TFont& font, std::string_view text) override;

    // The file of the face that a font name resolves to (for tests and docs).
    std::string ResolvedFile(const TFont& font);

private:
    struct TImpl;
    std::unique_ptr<TImpl> m_impl;
};

} // namespace Tarvex
