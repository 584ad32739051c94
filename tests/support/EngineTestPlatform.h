#pragma once

// The services the rain engine uses, on whichever backend the tests are
// built for: the system's own glyph renderer and thread hand-off, with a
// screen of a chosen size and density, and the registry store and random
// source the test gives.

#include "platform/core/MainThreadQueue.h"
#include "platform/gfx/Screen.h"
#include "platform/gfx/SystemServices.h"

#ifdef _WIN32
#include "platform/win32/GdiGlyphRenderer.h"
#else
#include "platform/linux/FreeTypeGlyphRenderer.h"
#endif

#include <string>
#include <vector>

namespace Tarvex::Testing {

class TEngineTestPlatform final : public TSystemServices {
public:
    TEngineTestPlatform(
        TRegistryStore& registry, TRandom& random, int screenWidth, int screenHeight, int pixelsPerInch = 96)
        : m_screen(screenWidth, screenHeight, pixelsPerInch)
        , m_registry(registry)
        , m_random(random)
    {
    }

    TScreen& Screen() override { return m_screen; }
    TGlyphRenderer& Glyphs() override { return m_glyphs; }
    TRegistryStore& Registry() override { return m_registry; }
    TRandom& Random() override { return m_random; }
    TMainThreadQueue& MainThread() override { return m_mainThread; }

private:
    class TFixedScreen final : public TScreen {
    public:
        TFixedScreen(int width, int height, int pixelsPerInch)
            : m_width(width)
            , m_height(height)
            , m_pixelsPerInch(pixelsPerInch)
        {
        }
        int Width() const override { return m_width; }
        int Height() const override { return m_height; }
        std::vector<std::string> Fonts() const override { return { "Courier New" }; }
        int PixelsPerInch() const override { return m_pixelsPerInch; }

    private:
        int m_width;
        int m_height;
        int m_pixelsPerInch;
    };

    TFixedScreen m_screen;
#ifdef _WIN32
    TGdiGlyphRenderer m_glyphs;
#else
    TFreeTypeGlyphRenderer m_glyphs;
#endif
    TRegistryStore& m_registry;
    TRandom& m_random;
    TMainThreadQueue m_mainThread;
};

} // namespace Tarvex::Testing
