#include "platform/gfx/TextBlock.h"

#include "platform/gfx/GlyphRenderer.h"

#include <algorithm>

namespace Tarvex {
namespace {

// Lines and widest line so far, measured as they are laid.
class TBlock {
public:
    TBlock(TGlyphRenderer& glyphs, const TFont& font)
        : m_glyphs(glyphs)
        , m_font(font)
    {
    }

    int Width(std::string_view text) { return Measure(text).Width; }
    void Add(std::string_view line)
    {
        const TSize extent = Measure(line);
        m_size.Width = std::max(m_size.Width, extent.Width);
        m_size.Height += extent.Height;
    }
    TSize Size() const { return m_size; }

private:
    TSize Measure(std::string_view text) { return m_glyphs.TextExtent(m_font, text); }

    TGlyphRenderer& m_glyphs;
    const TFont& m_font;
    TSize m_size {};
};

// Fills each line with as many whole words as fit in wrapWidth; the space
// at a break belongs to neither line.
void AddWrapped(TBlock& block, std::string_view paragraph, int wrapWidth)
{
    const auto wordEnd = [&](std::size_t from) { return std::min(paragraph.find(' ', from), paragraph.size()); };
    std::size_t start = 0;
    std::size_t end = wordEnd(0);
    while (end < paragraph.size()) {
        const std::size_t next = wordEnd(end + 1);
        if (block.Width(paragraph.substr(start, next - start)) <= wrapWidth) {
            end = next;
            continue;
        }
        block.Add(paragraph.substr(start, end - start));
        start = end + 1;
        end = wordEnd(start);
    }
    block.Add(paragraph.substr(start));
}

} // namespace

TSize TextBlockExtent(TGlyphRenderer& glyphs, const TFont& font, std::string_view text, std::optional<int> wrapWidth)
{
    TBlock block(glyphs, font);
    for (;;) {
        const std::size_t lineEnd = std::min(text.find_first_of("\r\n"), text.size());
        const std::string_view paragraph = text.substr(0, lineEnd);
        if (wrapWidth)
            AddWrapped(block, paragraph, *wrapWidth);
        else
            block.Add(paragraph);
        if (lineEnd == text.size())
            break;
        const bool crLf = text.compare(lineEnd, 2, "\r\n") == 0;
        text.remove_prefix(lineEnd + (crLf ? 2 : 1));
    }
    return block.Size();
}

} // namespace Tarvex
