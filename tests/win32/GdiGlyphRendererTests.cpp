#include "platform/gfx/Surface.h"
#include "platform/win32/GdiGlyphRenderer.h"
#include "platform/win32/WinHandle.h"

#include "support/GlyphRendererContract.h"
#include "support/Ink.h"

#include <gtest/gtest.h>

// These run in a Wine prefix where "Courier New" is Liberation Mono, font
// smoothing is greyscale (so that edges blend) and the display is not at 96
// dots per inch (see scripts/wine-test).

namespace Tarvex {
namespace {

using Testing::Blank;
using Testing::CourierNew;
using Testing::InkOf;
using Testing::TInk;

int SystemDpi()
{
    const TWindowDc screen = GetWindowDc(nullptr);
    return screen ? GetDeviceCaps(screen.get().Dc, LOGPIXELSY) : 0;
}

struct TGdiUnderTest {
    using TRenderer = TGdiGlyphRenderer;
    static bool CourierNewIsLiberationMono() { return true; }
    TGdiGlyphRenderer Glyphs;
};

} // namespace

namespace Testing {
INSTANTIATE_TYPED_TEST_SUITE_P(Gdi, GlyphRendererContract, TGdiUnderTest);
} // namespace Testing

TEST(GdiGlyphRendererTest, SizesArePointsAt96DotsPerInchWhateverTheSystemSays)
{
    TGdiGlyphRenderer glyphs;
    const TFont font = CourierNew(72); // 96 pixels to the em
    TSurface s = Blank(120, 160);
    glyphs.TextOut(s, 10, 10, font, "M", s.Bounds());
    const TInk ink = InkOf(s);
    // A capital is about two thirds of the em in Liberation Mono; at the
    // system's resolution it would scale with its dots per inch.
    EXPECT_GE(ink.Box.Height(), 96 * 60 / 100) << "system at " << SystemDpi() << " dpi";
    EXPECT_LE(ink.Box.Height(), 96 * 75 / 100) << "system at " << SystemDpi() << " dpi";
}

} // namespace Tarvex
