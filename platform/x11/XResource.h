#pragma once

#include "platform/core/UniqueHandle.h"

struct _XDisplay;
struct _XGC;

namespace Tarvex {

// Something the X server made for this program (a window, a cursor), with
// the connection that asked for it: only that connection gives it back.
// The id is what is held; without one there is nothing to give back.
struct TX11Resource {
    _XDisplay* Display { nullptr };
    unsigned long Id { 0 };
    friend bool operator==(const TX11Resource& a, const TX11Resource& b) { return a.Id == b.Id; }
};

// A graphics context, which is a pointer of the client's rather than an id.
struct TX11GraphicsContext {
    _XDisplay* Display { nullptr };
    _XGC* Gc { nullptr };
    friend bool operator==(const TX11GraphicsContext& a, const TX11GraphicsContext& b) { return a.Gc == b.Gc; }
};

namespace X11ResourceDetail {
void DestroyWindow(TX11Resource window);
void FreeCursor(TX11Resource cursor);
void FreeGc(TX11GraphicsContext gc);
}

// Destroying a window destroys its children too. It may be gone already, with
// the window of another program it was put in.
using TX11Window = TUniqueHandle<TX11Resource, &X11ResourceDetail::DestroyWindow>;
using TX11Cursor = TUniqueHandle<TX11Resource, &X11ResourceDetail::FreeCursor>;
using TX11Gc = TUniqueHandle<TX11GraphicsContext, &X11ResourceDetail::FreeGc>;

} // namespace Tarvex
