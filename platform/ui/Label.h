#pragma once

#include "platform/ui/Control.h"

namespace Tarvex {

class TGlyphRenderer;

// A caption on its parent. With AutoSize it takes the size of its caption
// in its font whenever the caption, the font or AutoSize change, and once
// its resource has been read: a right-justified label keeps its right edge,
// a centred one its centre, a left one its left edge. A word-wrapped label
// keeps its width and takes the height of its wrapped lines. Measured by
// the glyph renderer of the form the label is on; off a form it keeps its
// size.
class TLabel : public TControl {
public:
    explicit TLabel(TComponent* owner)
        : TControl(owner)
    {
    }
    TAlignment Alignment() const { return m_alignment; }
    void SetAlignment(TAlignment alignment)
    {
        m_alignment = alignment;
        Changed();
    }
    bool WordWrap() const { return m_wordWrap; }
    void SetWordWrap(bool wordWrap);
    bool AutoSize() const { return m_autoSize; }
    void SetAutoSize(bool autoSize);
    void ChangeScale(int m, int d) override;
    void Loaded() override;
    // Alignment, WordWrap, AutoSize, Transparent (ignored: labels are
    // always drawn over their parent), and the control's own.
    bool ReadProperty(const TResourceProperty& property, TReaderContext& context) override;

protected:
    void TextChanged() override { AdjustBounds(); }
    void FontChanged() override { AdjustBounds(); }

private:
    void AdjustBounds();
    // The glyph renderer of the form the label is on, or null.
    TGlyphRenderer* FormGlyphs() const;

    TAlignment m_alignment { TAlignment::taLeftJustify };
    bool m_wordWrap { false };
    bool m_autoSize { true };
};

} // namespace Tarvex
