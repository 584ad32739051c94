#include "platform/gfx/Bitmap.h"

namespace Tarvex {

TBitmap::TBitmap(TGlyphRenderer* glyphs)
    : m_canvas(m_surface, glyphs)
{
}

// A new size starts black, as TSurface::SetSize does; setting the size the
// bitmap already has keeps its pixels.
void TBitmap::SetWidth(int width)
{
    if (width == m_surface.Width())
        return;
    m_surface.SetSize(width, m_surface.Height());
}

void TBitmap::SetHeight(int height)
{
    if (height == m_surface.Height())
        return;
    m_surface.SetSize(m_surface.Width(), height);
}

void TBitmap::SetMonochrome(bool monochrome)
{
    if (monochrome == m_monochrome)
        return;
    m_monochrome = monochrome;
    if (!monochrome)
        return;
    for (int y = 0; y < m_surface.Height(); ++y) {
        for (int x = 0; x < m_surface.Width(); ++x) {
            const TColor c = m_surface.Pixel(x, y);
            if (c != clBlack && c != clWhite)
                m_surface.SetPixel(x, y, clWhite);
        }
    }
}

} // namespace Tarvex
