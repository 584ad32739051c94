#include "platform/x11/XftDensity.h"

#include <gtest/gtest.h>

namespace Tarvex {
namespace {

// As xrdb leaves the resource-manager text: one resource a line, other
// programs' resources among them.
TEST(XftDensity, TheXftDpiResourceRoundedOr96)
{
    struct TCase {
        const char* Resources;
        int PixelsPerInch;
    };
    const TCase cases[] = {
        { "Xft.dpi:\t144\n", 144 },
        { "XTerm*faceName:\tMono\nXft.antialias:\t1\nXft.dpi:\t192\nXft.hinting:\t1\n", 192 },
        { "Xft.dpi: 120.5\n", 121 },
        { "*.dpi: 168\n", 168 }, // a looser binding still names it
        { "Xft.dpi:\t\n", 96 },
        { "Xft.dpi: many\n", 96 },
        { "Xft.dpi: 0\n", 96 },
        { "Xft.dpi: -144\n", 96 },
        { "Xft.antialias:\t1\n", 96 },
        { "", 96 },
        { nullptr, 96 },
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Resources ? c.Resources : "(no resources)");
        EXPECT_EQ(XftPixelsPerInch(c.Resources), c.PixelsPerInch);
    }
}

} // namespace
} // namespace Tarvex
