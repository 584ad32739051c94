/*
 * Turns drawing calls into fills, copies and per-pixel combines on one surface, using the pen,
 * brush, font and copy mode as they stand at the call. Fills and copies are passed on unclipped
 * because the surface clips them; Combine clips beforehand. Reversed edges mirror a stretch, so
 * they are put in order only where a plain fill follows.
 */
#include "platform/gfx/Canvas.h"

#include "platform/gfx/GlyphRenderer.h"
#include "platform/gfx/PixelWalk.h"
#include "platform/gfx/Surface.h"

#include <algorithm>
#include <utility>

namespace Tarvex {

namespace {

TRect Normalized(int x1, int y1, int x2, int y2)
{
    // Fill takes reversed edges as an empty area, hence the swap: (10, 2)-(4, 8) becomes (4,
    // 2)-(10, 8).
    if (x2 < x1)
        std::swap(x1, x2);
    if (y2 < y1)
        std::swap(y1, y2);
    return TRect { x1, y1, x2, y2 };
}

TRect Normalized(const TRect& r) { return Normalized(r.Left, r.Top, r.Right, r.Bottom); }

// The raster operations other than a plain copy, per pixel.
template <class Op>
void Combine(TSurface& dest, const TSurface& source, const TRect& destArea, const TRect& srcArea, Op op)
{
    const auto xs = Detail::TAxisMap::Make(destArea.Left, destArea.Right, srcArea.Left, srcArea.Right);
    const auto ys = Detail::TAxisMap::Make(destArea.Top, destArea.Bottom, srcArea.Top, srcArea.Bottom);
    if (xs.Empty() || ys.Empty())
        return;
    int x0, x1, y0, y1;
    if (!xs.Clip(dest.Width(), source.Width(), x0, x1) || !ys.Clip(dest.Height(), source.Height(), y0, y1))
        return;
    // Naming the two surfaces as one makes an overlapping, unmirrored combine read each pixel
    // before it is overwritten. Each visit is a SetPixel of its own, so a watcher hears of the
    // pixels one by one.
    Detail::WalkStretch(xs, x0, x1, ys, y0, y1, &source == &dest, [&](int dx, int dy, int sx, int sy) {
        dest.SetPixel(dx, dy, op(dest.Pixel(dx, dy), source.Pixel(sx, sy)) & 0xFFFFFFu);
    });
}

} // namespace

// Only pointers are kept, so the surface and the renderer must outlive their use here.
TCanvas::TCanvas(TSurface& surface, TGlyphRenderer* glyphs)
    : m_surface(&surface)
    , m_glyphs(glyphs)
{
}

void TCanvas::Rectangle(int x1, int y1, int x2, int y2)
{
    const TRect r = Normalized(x1, y1, x2, y2);
    if (Pen.Style == TPenStyle::psClear) {
        // Right and Bottom are already exclusive and one more is taken off: (0, 0)-(10, 10) fills
        // columns and rows 0 to 8.
        if (Brush.Style == TBrushStyle::bsSolid)
            m_surface->Fill(TRect { r.Left, r.Top, r.Right - 1, r.Bottom - 1 }, Brush.Color);
        return;
    }
    if (r.IsEmpty())
        return;
    if (Brush.Style == TBrushStyle::bsSolid)
        m_surface->Fill(TRect { r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1 }, Brush.Color);
    // The edges share corners, and opposite edges coincide in a rectangle one pixel wide; with one
    // colour for all four, their order does not matter.
    m_surface->Fill(TRect { r.Left, r.Top, r.Right, r.Top + 1 }, Pen.Color);
    m_surface->Fill(TRect { r.Left, r.Bottom - 1, r.Right, r.Bottom }, Pen.Color);
    m_surface->Fill(TRect { r.Left, r.Top, r.Left + 1, r.Bottom }, Pen.Color);
    m_surface->Fill(TRect { r.Right - 1, r.Top, r.Right, r.Bottom }, Pen.Color);
}

void TCanvas::FillRect(const TRect& area)
{
    if (Brush.Style == TBrushStyle::bsClear)
        return;
    // Edges are not put in order here: a reversed area fills nothing.
    m_surface->Fill(area, Brush.Color);
}

void TCanvas::TextOut(int x, int y, std::string_view text)
{
    if (m_glyphs == nullptr || text.empty())
        return;
    m_glyphs->TextOut(*m_surface, x, y, Font, text, m_surface->Bounds());
}

void TCanvas::CopyRect(const TRect& destArea, const TCanvas& source, const TRect& srcArea)
{
    TSurface& dest = *m_surface;
    const TSurface& src = source.Surface();
    switch (CopyMode) {
    // Black and white never read the source, so srcArea may be empty.
    case TCopyMode::cmBlackness:
        dest.Fill(Normalized(destArea), clBlack);
        return;
    case TCopyMode::cmWhiteness:
        dest.Fill(Normalized(destArea), clWhite);
        return;
    case TCopyMode::cmSrcInvert:
        Combine(dest, src, destArea, srcArea, [](std::uint32_t d, std::uint32_t s) { return d ^ s; });
        return;
    case TCopyMode::cmSrcAnd:
        Combine(dest, src, destArea, srcArea, [](std::uint32_t d, std::uint32_t s) { return d & s; });
        return;
    case TCopyMode::cmSrcPaint:
        Combine(dest, src, destArea, srcArea, [](std::uint32_t d, std::uint32_t s) { return d | s; });
        return;
    case TCopyMode::cmSrcCopy:
    default:
        dest.StretchCopy(src, srcArea, destArea);
        return;
    }
}

void TCanvas::Draw(int x, int y, const TCanvas& source)
{
    const TSurface& src = source.Surface();
    // CopyMode plays no part here; the pixels are copied as they are.
    m_surface->Copy(src, src.Bounds(), TPoint { x, y });
}

} // namespace Tarvex
