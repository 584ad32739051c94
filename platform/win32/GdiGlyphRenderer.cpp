#include "platform/win32/GdiGlyphRenderer.h"

#include "platform/win32/GdiFont.h"

#include "platform/gfx/Surface.h"
#include "platform/win32/WinHandle.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <tuple>

namespace Tarvex {

namespace {

// What a cached font is looked up by; the ink colour is set per call.
struct TFontKey {
    std::string Name;
    unsigned Style { 0 };
    int Size { 0 };
};

struct TFontKeyView {
    std::string_view Name;
    unsigned Style { 0 };
    int Size { 0 };
};

auto Tie(const TFontKey& key) { return std::tuple<std::string_view, unsigned, int>(key.Name, key.Style, key.Size); }
auto Tie(const TFontKeyView& key) { return std::tuple<std::string_view, unsigned, int>(key.Name, key.Style, key.Size); }

// Transparent, so that a lookup needs no copy of the name.
struct TFontKeyLess {
    using is_transparent = void;
    template <typename A, typename B> bool operator()(const A& a, const B& b) const { return Tie(a) < Tie(b); }
};

struct TCachedFont {
    TFontHandle Handle;
    // How far ink may reach beyond the text's advance box: overhangs,
    // italic slant, accents above the cell. Only pixels this close are
    // copied through the DIB.
    int ReachX { 0 };
    int ReachY { 0 };
    int LineHeight { 0 };
};

int Clamped(long long value) { return static_cast<int>(std::clamp<long long>(value, INT_MIN / 2, INT_MAX / 2)); }

} // namespace

struct TGdiGlyphRenderer::TImpl {
    std::mutex Mutex;
    TMemoryDc Dc { CreateCompatibleDC(nullptr) };
    TBitmapHandle Dib;
    TSelection DibSelection; // after Dib, so it is undone before Dib is deleted
    std::uint32_t* Bits { nullptr };
    int DibWidth { 0 };
    int DibHeight { 0 };
    std::map<TFontKey, TCachedFont, TFontKeyLess> Fonts;

    TImpl()
    {
        if (!Dc)
            return;
        SetBkMode(Dc.get(), TRANSPARENT);
        SetTextAlign(Dc.get(), TA_TOP | TA_LEFT | TA_NOUPDATECP);
    }

    const TCachedFont* FontFor(const TFont& font)
    {
        const TFontKeyView view { font.Name, font.Style.Bits(), font.Size };
        if (const auto found = Fonts.find(view); found != Fonts.end())
            return &found->second;
        TCachedFont cached;
        cached.Handle = CreateGdiFont(font);
        if (!cached.Handle)
            return nullptr;
        const TSelection selected = SelectInto(Dc.get(), cached.Handle.get());
        TEXTMETRICA metrics {};
        if (!selected || !GetTextMetricsA(Dc.get(), &metrics))
            return nullptr;
        cached.ReachX = metrics.tmMaxCharWidth + metrics.tmOverhang + metrics.tmHeight;
        cached.ReachY = metrics.tmHeight;
        cached.LineHeight = metrics.tmHeight;
        const auto inserted =
            Fonts.emplace(TFontKey { font.Name, font.Style.Bits(), font.Size }, std::move(cached)).first;
        return &inserted->second;
    }

    // A DIB section at least width by height; it only ever grows.
    bool EnsureDib(int width, int height)
    {
        if (width <= DibWidth && height <= DibHeight)
            return true;
        width = std::max(width, DibWidth);
        height = std::max(height, DibHeight);
        BITMAPINFO info {};
        info.bmiHeader.biSize = sizeof(info.bmiHeader);
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = -height; // top-down, as the surface
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        void* bits = nullptr;
        TBitmapHandle dib(CreateDIBSection(Dc.get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
        if (!dib || bits == nullptr)
            return false;
        DibSelection.reset();
        Dib = std::move(dib);
        DibSelection = SelectInto(Dc.get(), Dib.get());
        Bits = static_cast<std::uint32_t*>(bits);
        DibWidth = width;
        DibHeight = height;
        if (DibSelection)
            return true;
        DibSelection.reset();
        Dib.reset();
        Bits = nullptr;
        DibWidth = DibHeight = 0;
        return false;
    }

    void TextOut(TSurface& target, int x, int y, const TFont& font, std::string_view text, const TRect& clip)
    {
        const TRect visible = Intersect(clip, target.Bounds());
        if (visible.IsEmpty() || text.empty() || !Dc)
            return;
        std::lock_guard lock(Mutex);
        const TCachedFont* cached = FontFor(font);
        if (cached == nullptr)
            return;
        const TSelection selected = SelectInto(Dc.get(), cached->Handle.get());
        if (!selected)
            return;
        const int length = static_cast<int>(std::min<std::size_t>(text.size(), INT_MAX));
        SIZE extent {};
        if (!GetTextExtentPoint32A(Dc.get(), text.data(), length, &extent))
            return;
        const TRect reach { Clamped(static_cast<long long>(x) - cached->ReachX),
            Clamped(static_cast<long long>(y) - cached->ReachY),
            Clamped(static_cast<long long>(x) + extent.cx + cached->ReachX),
            Clamped(static_cast<long long>(y) + extent.cy + cached->ReachY) };
        const TRect area = Intersect(visible, reach);
        if (area.IsEmpty() || !EnsureDib(area.Width(), area.Height()))
            return;

        const int width = area.Width();
        const std::size_t rowBytes = static_cast<std::size_t>(width) * sizeof(std::uint32_t);
        for (int row = 0; row < area.Height(); ++row)
            std::memcpy(DibRow(row), target.Row(area.Top + row) + area.Left, rowBytes);

        SetTextColor(Dc.get(), RGB(RedOf(font.Color), GreenOf(font.Color), BlueOf(font.Color)));
        TextOutA(Dc.get(), x - area.Left, y - area.Top, text.data(), length);
        GdiFlush(); // GDI may batch; the bits are read directly next

        CopyBack(target, area);
    }

    TSize TextExtent(const TFont& font, std::string_view text)
    {
        if (!Dc)
            return {};
        std::lock_guard lock(Mutex);
        const TCachedFont* cached = FontFor(font);
        if (cached == nullptr)
            return {};
        SIZE extent {};
        if (!text.empty()) {
            const TSelection selected = SelectInto(Dc.get(), cached->Handle.get());
            const int length = static_cast<int>(std::min<std::size_t>(text.size(), INT_MAX));
            if (!selected || !GetTextExtentPoint32A(Dc.get(), text.data(), length, &extent))
                return {};
        }
        return TSize { static_cast<int>(extent.cx), cached->LineHeight };
    }

    std::uint32_t* DibRow(int row) { return Bits + static_cast<std::size_t>(row) * DibWidth; }

    // Only changed pixels are written, and their box reported as damage.
    // GDI leaves the top byte of the pixels it draws undefined.
    void CopyBack(TSurface& target, const TRect& area)
    {
        TRect changed { INT_MAX, INT_MAX, INT_MIN, INT_MIN };
        for (int row = 0; row < area.Height(); ++row) {
            const std::uint32_t* drawn = DibRow(row);
            std::uint32_t* pixel = target.Row(area.Top + row) + area.Left;
            for (int column = 0; column < area.Width(); ++column) {
                const std::uint32_t value = drawn[column] & 0xFFFFFFu;
                if (pixel[column] == value)
                    continue;
                pixel[column] = value;
                changed.Left = std::min(changed.Left, area.Left + column);
                changed.Right = std::max(changed.Right, area.Left + column + 1);
                changed.Top = std::min(changed.Top, area.Top + row);
                changed.Bottom = area.Top + row + 1;
            }
        }
        if (changed.IsEmpty())
            return;
        target.Written(changed);
    }
};

TGdiGlyphRenderer::TGdiGlyphRenderer()
    : m_impl(std::make_unique<TImpl>())
{
}

TGdiGlyphRenderer::~TGdiGlyphRenderer() = default;

void TGdiGlyphRenderer::TextOut(
    TSurface& target, int x, int y, const TFont& font, std::string_view text, const TRect& clip)
{
    m_impl->TextOut(target, x, y, font, text, clip);
}

TSize TGdiGlyphRenderer::TextExtent(const TFont& font, std::string_view text) { return m_impl->TextExtent(font, text); }

} // namespace Tarvex
