#pragma once

namespace Tarvex {

class TScreen;
class TGlyphRenderer;
class TRegistryStore;
class TRandom;
class TMainThreadQueue;

// The services the rain engine runs on, and no windows: so the engine, its
// tests and the recorder need a backend's drawing half only. One per
// program, made by the backend and handed down, so nothing reaches for a
// global.
class TSystemServices {
public:
    virtual ~TSystemServices() = default;
    virtual TScreen& Screen() = 0;
    virtual TGlyphRenderer& Glyphs() = 0;
    virtual TRegistryStore& Registry() = 0;
    virtual TRandom& Random() = 0;
    virtual TMainThreadQueue& MainThread() = 0;
};

} // namespace Tarvex
