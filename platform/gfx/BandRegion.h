#pragma once

#include "platform/gfx/Rect.h"

#include <vector>

namespace Tarvex {

// Areas of a picture gathered in bands of Band columns: one rectangle per
// band round what fell in it, neighbouring bands of the same rows joined
// when taken. However many areas come in, and however they overlap, it holds
// no more rectangles than there are bands and gives no pixel back twice.
class TBandRegion {
public:
    static constexpr int Band = 8;

    // Empty, over a picture of width columns.
    explicit TBandRegion(int width) { Reset(width); }

    // Empty, over a picture of the new width.
    void Reset(int width);
    // Columns outside the picture's width are left out.
    void Add(const TRect& area);
    // Fills areas, which keeps its storage, and leaves the region empty.
    void Take(std::vector<TRect>& areas);
    bool IsEmpty() const { return m_union.IsEmpty(); }

private:
    int m_width { 0 };
    TRect m_union {}; // of every band's
    std::vector<TRect> m_bands;
};

} // namespace Tarvex
