#pragma once

namespace Tarvex {

class TScreen;
class TGlyphRenderer;
class TRegistryStore;
class TRandom;
class TMainThreadQueue;
class TWin32Api;
class TFormHost;
class TDialogs;

// The system services that the layers above use, bundled: one per program,
// made by the backend and handed down, so nothing reaches for a global.
class TPlatform {
public:
    virtual ~TPlatform() = default;
    virtual TScreen& Screen() = 0;
    virtual TGlyphRenderer& Glyphs() = 0;
    virtual TRegistryStore& Registry() = 0;
    virtual TRandom& Random() = 0;
    virtual TMainThreadQueue& MainThread() = 0;
    virtual TWin32Api& Win32() = 0;
    virtual TFormHost& FormHost() = 0;
    virtual TDialogs& Dialogs() = 0;
};

} // namespace Tarvex
