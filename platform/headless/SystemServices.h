#pragma once

#include "platform/core/MainThreadQueue.h"
#include "platform/gfx/SystemServices.h"
#include "platform/headless/Screen.h"

#include <memory>

namespace Tarvex {

class TFreeTypeGlyphRenderer;

// The headless backend without windows: a settable screen, FreeType glyphs,
// and the registry store and random source it is given. Enough for the rain
// engine alone, as the recorder and the benchmarks run it.
class THeadlessSystemServices final : public TSystemServices {
public:
    THeadlessSystemServices(TRegistryStore& registry, TRandom& random, int screenWidth, int screenHeight);
    ~THeadlessSystemServices() override;
    THeadlessSystemServices(const THeadlessSystemServices&) = delete;
    THeadlessSystemServices& operator=(const THeadlessSystemServices&) = delete;

    TScreen& Screen() override { return m_screen; }
    THeadlessScreen& HeadlessScreen() { return m_screen; }
    TGlyphRenderer& Glyphs() override;
    TRegistryStore& Registry() override { return m_registry; }
    TRandom& Random() override { return m_random; }
    TMainThreadQueue& MainThread() override { return m_mainThread; }

private:
    THeadlessScreen m_screen;
    TRegistryStore& m_registry;
    TRandom& m_random;
    TMainThreadQueue m_mainThread;
    std::unique_ptr<TFreeTypeGlyphRenderer> m_glyphs;
};

} // namespace Tarvex
