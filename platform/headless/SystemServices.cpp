#include "platform/headless/SystemServices.h"

#include "platform/linux/FreeTypeGlyphRenderer.h"

namespace Tarvex {

// The renderer is made here, not on first use, so that Glyphs() may be
// called from any thread; it loads FreeType and fontconfig only when it
// first draws or resolves a font.
THeadlessSystemServices::THeadlessSystemServices(
    TRegistryStore& registry, TRandom& random, int screenWidth, int screenHeight)
    : m_screen(screenWidth, screenHeight)
    , m_registry(registry)
    , m_random(random)
    , m_glyphs(std::make_unique<TFreeTypeGlyphRenderer>())
{
}

THeadlessSystemServices::~THeadlessSystemServices() = default;

TGlyphRenderer& THeadlessSystemServices::Glyphs() { return *m_glyphs; }

} // namespace Tarvex
