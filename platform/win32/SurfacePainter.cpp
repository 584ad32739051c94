#include "platform/win32/SurfacePainter.h"

#include "platform/gfx/Surface.h"
#include "platform/win32/WinHandle.h"

#include <algorithm>

namespace Tarvex {

namespace {

void Fill(HDC dc, HBRUSH brush, LONG left, LONG top, LONG right, LONG bottom)
{
    if (right <= left || bottom <= top)
        return;
    const RECT rect { left, top, right, bottom };
    FillRect(dc, &rect, brush);
}

} // namespace

void PaintSurface(HDC dc, const TSurface& surface, const RECT& area, TColor background)
{
    const LONG left = std::max<LONG>(area.left, 0);
    const LONG top = std::max<LONG>(area.top, 0);
    const LONG right = std::min<LONG>(area.right, surface.Width());
    const LONG bottom = std::min<LONG>(area.bottom, surface.Height());
    if (right > left && bottom > top) {
        // The header describes only the rows to send, starting at the first
        // of them, each as wide as the surface's stride, so the source is always the whole height of the DIB and
        // no rule about where a top-down DIB's rows are counted from comes
        // into it.
        BITMAPINFO info {};
        info.bmiHeader.biSize = sizeof(info.bmiHeader);
        info.bmiHeader.biWidth = surface.Stride();
        info.bmiHeader.biHeight = -(bottom - top);
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        StretchDIBits(dc, left, top, right - left, bottom - top, left, 0, right - left, bottom - top, surface.Row(top),
            &info, DIB_RGB_COLORS, SRCCOPY);
    }

    if (area.right <= surface.Width() && area.bottom <= surface.Height())
        return;
    const TGdiObject<HBRUSH> brush(CreateSolidBrush(RGB(RedOf(background), GreenOf(background), BlueOf(background))));
    if (!brush)
        return;
    // Right of the surface over the full height of the area, then below it.
    Fill(dc, brush.get(), std::max<LONG>(area.left, surface.Width()), area.top, area.right, area.bottom);
    Fill(dc, brush.get(), area.left, std::max<LONG>(area.top, surface.Height()),
        std::min<LONG>(area.right, surface.Width()), area.bottom);
}

} // namespace Tarvex
