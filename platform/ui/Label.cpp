/*
 * Keeps an auto-sized label fitted to its text: the word-wrap and auto-size setters, scaling and
 * the end of loading lead to AdjustBounds, which measures the caption with the form's glyph
 * renderer and sets the bounds if they differ.
 */
#include "platform/ui/Label.h"

#include "platform/gfx/TextBlock.h"
#include "platform/ui/Form.h"
#include "platform/ui/resource/ResourceValues.h"

#include <optional>

namespace Tarvex {

void TLabel::SetWordWrap(bool wordWrap)
{
    m_wordWrap = wordWrap;
    AdjustBounds();
    Changed();
}

void TLabel::SetAutoSize(bool autoSize)
{
    m_autoSize = autoSize;
    AdjustBounds();
}

// Scaling sizes the label by the factor; the text at its scaled font
// decides.
void TLabel::ChangeScale(int m, int d)
{
    TControl::ChangeScale(m, d);
    AdjustBounds();
}

void TLabel::Loaded()
{
    // The base class goes first, as AdjustBounds does nothing while Loading() holds.
    TControl::Loaded();
    AdjustBounds();
}

TGlyphRenderer* TLabel::FormGlyphs() const
{
    // The label may sit several parents deep, in a panel on the form for example, so the walk goes
    // up until it meets a form.
    for (TWinControl* up = Parent(); up; up = up->Parent()) {
        if (auto* form = dynamic_cast<TForm*>(up))
            return form->Canvas().Glyphs();
    }
    return nullptr;
}

void TLabel::AdjustBounds()
{
    if (!m_autoSize || Loading())
        return;
    TGlyphRenderer* glyphs = FormGlyphs();
    if (!glyphs)
        return;
    const std::optional<int> wrapWidth = m_wordWrap ? std::optional<int>(Width()) : std::nullopt;
    TSize size = TextBlockExtent(*glyphs, Font(), Caption(), wrapWidth);
    // Width() is still the old width here. With Left 10, Width 100 and a text 60 wide,
    // right-justifying moves the left to 50 and keeps the right edge at 110; centring moves it to
    // 30 and keeps the middle at 60.
    int left = Left();
    if (m_wordWrap)
        size.Width = Width();
    else if (m_alignment == TAlignment::taRightJustify)
        left += Width() - size.Width;
    else if (m_alignment == TAlignment::taCenter)
        left += (Width() - size.Width) / 2;
    if (left != Left() || size.Width != Width() || size.Height != Height())
        SetBounds(left, Top(), size.Width, size.Height);
}

bool TLabel::ReadProperty(const TResourceProperty& property, TReaderContext& context)
{
    if (PropertyIs(property, "Alignment"))
        SetAlignment(EnumValue<TAlignment>(property,
            { { "taLeftJustify", TAlignment::taLeftJustify }, { "taRightJustify", TAlignment::taRightJustify },
                { "taCenter", TAlignment::taCenter } }));
    else if (PropertyIs(property, "WordWrap"))
        SetWordWrap(BoolValue(property));
    else if (PropertyIs(property, "AutoSize"))
        SetAutoSize(BoolValue(property));
    else if (PropertyIs(property, "Transparent"))
        BoolValue(property);
    else
        return TControl::ReadProperty(property, context);
    return true;
}

} // namespace Tarvex
