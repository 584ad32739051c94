#include "platform/x11/XftDensity.h"

#include <X11/Xlib.h>
#include <X11/Xresource.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

namespace Tarvex {

namespace {

constexpr int UnsetDensity = 96;

} // namespace

int XftPixelsPerInch(const char* resources)
{
    if (resources == nullptr)
        return UnsetDensity;
    XrmInitialize();
    XrmDatabase database = XrmGetStringDatabase(resources);
    if (database == nullptr)
        return UnsetDensity;
    char* type = nullptr;
    XrmValue value {};
    std::string text;
    if (XrmGetResource(database, "Xft.dpi", "Xft.Dpi", &type, &value) && value.addr != nullptr)
        text.assign(value.addr, value.size > 0 ? std::strlen(value.addr) : 0);
    XrmDestroyDatabase(database);

    char* end = nullptr;
    const double dpi = std::strtod(text.c_str(), &end);
    if (end == text.c_str() || !std::isfinite(dpi) || dpi < 1 || dpi > 10000)
        return UnsetDensity;
    return static_cast<int>(std::lround(dpi));
}

int XftPixelsPerInch(_XDisplay* display)
{
    return XftPixelsPerInch(display != nullptr ? XResourceManagerString(display) : nullptr);
}

} // namespace Tarvex
