#pragma once

#include "platform/core/UniqueHandle.h"

struct _XDisplay;

namespace Tarvex {

// Something the X server made for this program (a window, a cursor), with
// the connection that asked for it: only that connection gives it back.
// The id is what is held; without one there is nothing to give back.
struct TX11Resource {
    _XDisplay* Display { nullptr };
    unsigned long Id { 0 };
    friend bool operator==(const TX11Resource& a, const TX11Resource& b) { return a.Id == b.Id; }
};

namespace X11ResourceDetail {
void DestroyWindow(TX11Resource window);
void FreeCursor(TX11Resource cursor);
}

// Destroying a window destroys its children too. It may be gone already, with
// the window of another program it was put in.
using TX11Window = TUniqueHandle<TX11Resource, &X11ResourceDetail::DestroyWindow>;
using TX11Cursor = TUniqueHandle<TX11Resource, &X11ResourceDetail::FreeCursor>;

} // namespace Tarvex
