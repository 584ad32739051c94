#pragma once

struct _XDisplay;

namespace Tarvex {

// The density desktops set for their programs: the Xft.dpi resource in a
// resource-manager text (what xrdb loads), rounded to whole dots per inch;
// 96 when it is missing, not a number or not above zero.
int XftPixelsPerInch(const char* resources);

// The same, from the display's own resource-manager property.
int XftPixelsPerInch(_XDisplay* display);

} // namespace Tarvex
