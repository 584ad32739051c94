#pragma once

#include "platform/gfx/Canvas.h"

#include <utility>

namespace Tarvex {

// Puts back a canvas's pen, brush, font and copy mode when the scope that
// changed them ends, so drawing code leaves no state behind by accident.
class TCanvasStateSaver {
public:
    explicit TCanvasStateSaver(TCanvas& canvas)
        : m_canvas(canvas)
    {
    }
    TCanvasStateSaver(const TCanvasStateSaver&) = delete;
    TCanvasStateSaver& operator=(const TCanvasStateSaver&) = delete;

    ~TCanvasStateSaver()
    {
        m_canvas.Pen = m_pen;
        m_canvas.Brush = m_brush;
        m_canvas.Font = std::move(m_font);
        m_canvas.CopyMode = m_copyMode;
    }

private:
    TCanvas& m_canvas;
    TPen m_pen { m_canvas.Pen };
    TBrush m_brush { m_canvas.Brush };
    TFont m_font { m_canvas.Font };
    TCopyMode m_copyMode { m_canvas.CopyMode };
};

} // namespace Tarvex
