/*
 * Reads the text density out of resource-manager text; the display overload fetches that text for
 * the parser, and anything unusable gives 96.
 */
#include "platform/x11/XftDensity.h"

#include "platform/core/UniqueHandle.h"

#include <X11/Xlib.h>
#include <X11/Xresource.h>

#include <cmath>
#include <cstdlib>
#include <string>

namespace Tarvex {

namespace {

constexpr int UnsetDensity = 96;

using TResourceDatabase = TUniqueHandle<XrmDatabase, &XrmDestroyDatabase>;

} // namespace

int XftPixelsPerInch(const char* resources)
{
    if (resources == nullptr)
        return UnsetDensity;
    XrmInitialize();
    const TResourceDatabase database(XrmGetStringDatabase(resources));
    if (!database)
        return UnsetDensity;
    char* type = nullptr;
    XrmValue value {};
    std::string text;
    // A string resource's value is the text, its end included.
    if (XrmGetResource(database.get(), "Xft.dpi", "Xft.Dpi", &type, &value) && value.addr != nullptr)
        text = value.addr;

    char* end = nullptr;
    const double dpi = std::strtod(text.c_str(), &end);
    // With no leading number end stays at the start; text after one is ignored, so "144dpi" gives
    // 144.
    if (end == text.c_str() || !std::isfinite(dpi) || dpi < 1 || dpi > 10000)
        return UnsetDensity;
    return static_cast<int>(std::lround(dpi));
}

int XftPixelsPerInch(_XDisplay* display)
{
    // Xlib owns this string, so it isn't freed; null means no property was set.
    return XftPixelsPerInch(display != nullptr ? XResourceManagerString(display) : nullptr);
}

} // namespace Tarvex
