/*
 * The deleters that owning X handles run to give their resource back.
 */
#include "platform/x11/XResource.h"

#include "platform/x11/ErrorTrap.h"

#include <X11/Xlib.h>

namespace Tarvex {

void X11ResourceDetail::DestroyWindow(TX11Resource window)
{
    // Xlib's default handler would end the program on a BadWindow error.
    TX11ErrorTrap trap(window.Display);
    XDestroyWindow(window.Display, window.Id);
}

void X11ResourceDetail::FreeCursor(TX11Resource cursor) { XFreeCursor(cursor.Display, cursor.Id); }

void X11ResourceDetail::FreeGc(TX11GraphicsContext gc) { XFreeGC(gc.Display, gc.Gc); }

} // namespace Tarvex
