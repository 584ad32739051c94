#pragma once

#include "platform/MainThreadQueue.h"
#include "platform/Platform.h"
#include "platform/Screen.h"

#include <memory>

namespace Tarvex {

class TFreeTypeGlyphRenderer;

// A screen whose size the caller sets.
class THeadlessScreen final : public TScreen {
public:
    THeadlessScreen(int width, int height) : m_width(width), m_height(height) { }
    int Width() const override { return m_width; }
    int Height() const override { return m_height; }
    void SetSize(int width, int height) { m_width = width; m_height = height; }

private:
    int m_width;
    int m_height;
};

// The in-memory backend: a settable screen, FreeType glyphs, and the
// registry store and random source it is given.
class THeadlessPlatform final : public TPlatform {
public:
    THeadlessPlatform(TRegistryStore& registry, TRandom& random, int screenWidth = 1920, int screenHeight = 1080);
    ~THeadlessPlatform() override;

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
