// The real dialog, made by the program on the system's own controls at the
// density the system is set to, its captions measured with each control's
// own font.
#include "app/Tarvex.h"
#include "platform/core/ScaleValue.h"
#include "platform/ui/Application.h"
#include "platform/ui/Form.h"

#include "platform/win32/Platform.h"
#include "platform/win32/SystemDensity.h"
#include "platform/win32/WinHandle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace Tarvex {
namespace {

struct TCaption {
    std::string Text;
    std::string Kind;
    int Room { 0 }; // the pixels the text may take across
    int RoomDown { 0 }; // and down
    SIZE Needs {}; // what it takes, in the control's font
    RECT Ink {}; // where it is drawn, in the form's client pixels
};

std::string TextOf(HWND window)
{
    char buffer[512] {};
    GetWindowTextA(window, buffer, sizeof buffer);
    return buffer;
}

// How far right of where it starts a line of text leaves ink, drawn in the
// font: what must lie inside the control for the caption to show whole.
// Drawn rather than taken from GetTextExtentPoint32, which under Wine
// answers up to a fifth more than Wine draws ("Medium": 42, ink to 35).
int InkWidth(HDC reference, HFONT font, const std::string& text)
{
    constexpr int Origin = 4;
    SIZE extent {};
    {
        const TSelection selected = SelectInto(reference, font);
        GetTextExtentPoint32A(reference, text.c_str(), static_cast<int>(text.size()), &extent);
    }
    const int width = extent.cx + 4 * Origin;
    const int height = extent.cy + 2 * Origin;
    const TMemoryDc dc(CreateCompatibleDC(reference));
    const TBitmapHandle bitmap(CreateCompatibleBitmap(reference, width, height));
    const TSelection bitmapSelected = SelectInto(dc.get(), bitmap.get());
    const TSelection fontSelected = SelectInto(dc.get(), font);
    const RECT all { 0, 0, width, height };
    FillRect(dc.get(), &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    SetTextColor(dc.get(), RGB(0, 0, 0));
    SetBkMode(dc.get(), TRANSPARENT);
    TextOutA(dc.get(), Origin, Origin, text.c_str(), static_cast<int>(text.size()));
    int right = Origin - 1;
    for (int y = 0; y < height; ++y)
        for (int x = right + 1; x < width; ++x) {
            const COLORREF pixel = GetPixel(dc.get(), x, y);
            if (GetRValue(pixel) + GetGValue(pixel) + GetBValue(pixel) < 3 * 224)
                right = x;
        }
    return right - Origin + 1;
}

// The text's width as drawn and its height: a wrapping one laid out across
// the room it has, in lines of the font's height.
SIZE TextNeeds(HWND control, const std::string& text, int wrapWidth)
{
    const TWindowDc dc = GetWindowDc(control);
    const auto font = reinterpret_cast<HFONT>(SendMessageA(control, WM_GETFONT, 0, 0));
    const TSelection selected = SelectInto(dc.get().Dc, font);
    if (wrapWidth > 0) {
        RECT box { 0, 0, wrapWidth, 0 };
        DrawTextA(
            dc.get().Dc, text.c_str(), static_cast<int>(text.size()), &box, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
        return SIZE { std::min<LONG>(box.right, wrapWidth), box.bottom };
    }
    TEXTMETRICA metrics {};
    GetTextMetricsA(dc.get().Dc, &metrics);
    return SIZE { InkWidth(dc.get().Dc, font, text), metrics.tmHeight };
}

// Every visible label, check box, group box and button with a caption, and
// the room its control gives the caption: a check box's less its box, a
// group box's less the frame's inset at each end, a button's less its edges.
std::vector<TCaption> Captions(HWND form)
{
    std::vector<TCaption> captions;
    auto visit = [&](HWND control) {
        if (!IsWindowVisible(control))
            return;
        const std::string text = TextOf(control);
        if (text.empty())
            return;
        char className[64] {};
        GetClassNameA(control, className, sizeof className);
        const auto style = static_cast<DWORD>(GetWindowLongPtrA(control, GWL_STYLE));
        TCaption caption;
        caption.Text = text;
        RECT bounds {};
        GetWindowRect(control, &bounds);
        MapWindowPoints(nullptr, form, reinterpret_cast<POINT*>(&bounds), 2);
        const int width = bounds.right - bounds.left;
        const int height = bounds.bottom - bounds.top;
        bool wraps = false;
        // Where the text starts, from the control's left, and whether it
        // stands against the right end or in the middle instead.
        int start = 0;
        DWORD align = SS_LEFT;
        if (lstrcmpiA(className, "Static") == 0) {
            caption.Kind = "label";
            // Sized to the text's advance, as the class library sizes a
            // label: the last glyph's overhang past it (a pixel of an 'f'
            // at 192 dpi) is the library's too, and not counted here.
            caption.Room = width + 1;
            align = style & SS_TYPEMASK;
            wraps = align == SS_LEFT;
        } else if (lstrcmpiA(className, "Button") == 0) {
            const DWORD type = style & BS_TYPEMASK;
            if (type == BS_GROUPBOX) {
                caption.Kind = "group box";
                start = GetSystemMetrics(SM_CXEDGE) + 4;
                caption.Room = width - 2 * start;
            } else if (type == BS_AUTOCHECKBOX || type == BS_CHECKBOX) {
                caption.Kind = "check box";
                start = GetSystemMetrics(SM_CXMENUCHECK) + GetSystemMetrics(SM_CXEDGE);
                caption.Room = width - start;
            } else {
                caption.Kind = "button";
                start = GetSystemMetrics(SM_CXEDGE);
                caption.Room = width - 2 * start;
                align = SS_CENTER;
            }
        } else {
            return;
        }
        caption.RoomDown = height;
        caption.Needs = TextNeeds(control, text, wraps ? caption.Room : 0);
        const int across = static_cast<int>(caption.Needs.cx);
        const int left = align == SS_RIGHT ? width - across
            : align == SS_CENTER           ? start + (caption.Room - across) / 2
                                           : start;
        caption.Ink = RECT { bounds.left + left, bounds.top, bounds.left + left + across, bounds.bottom };
        captions.push_back(caption);
    };
    EnumChildWindows(
        form,
        [](HWND control, LPARAM data) -> BOOL {
            (*reinterpret_cast<decltype(&visit)>(data))(control);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&visit));
    return captions;
}

bool Overlap(const RECT& a, const RECT& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// As the configuration switch opens it. The sizes are laid out at 96 dpi;
// at any other density the dialog grows by density / 96, and every caption
// still fits its control, none drawn over another.
TEST(DialogCaptions, EveryCaptionFitsItsControlAtTheSystemDensity)
{
    const int density = SystemPixelsPerInch();
    std::vector<TCaption> captions;
    SIZE client {};
    bool measured = false;
    TWin32Platform platform;
    Tarvex(platform, { "/c" }, [&](TApplication& application) {
        TForm* form = application.MainForm();
        if (measured || form == nullptr || !form->Visible() || !form->HandleAllocated())
            return;
        measured = true;
        const auto window = reinterpret_cast<HWND>(form->Handle());
        RECT area {};
        GetClientRect(window, &area);
        client = SIZE { area.right, area.bottom };
        captions = Captions(window);
        form->Close();
    });
    ASSERT_TRUE(measured) << "the dialog never showed";
    std::printf("at %d dpi: client %ld x %ld, %zu captions\n", density, client.cx, client.cy, captions.size());

    // The client area is the 390 x 337 panel, scaled.
    EXPECT_EQ(client.cx, ScaleValue(390, density, 96));
    EXPECT_EQ(client.cy, ScaleValue(337, density, 96));
    EXPECT_GE(captions.size(), 30u) << "the dialog's labels and check boxes were not all found";
    int tightest = 1 << 30;
    for (const TCaption& c : captions) {
        EXPECT_LE(c.Needs.cx, c.Room) << c.Kind << " '" << c.Text << "' needs " << c.Needs.cx << " px across";
        EXPECT_LE(c.Needs.cy, c.RoomDown) << c.Kind << " '" << c.Text << "' needs " << c.Needs.cy << " px down";
        tightest = std::min(tightest, c.Room - static_cast<int>(c.Needs.cx));
    }
    std::printf("least room left across a caption: %d px\n", tightest);
    for (std::size_t i = 0; i < captions.size(); ++i)
        for (std::size_t j = i + 1; j < captions.size(); ++j) {
            const TCaption& a = captions[i];
            const TCaption& b = captions[j];
            if (a.Kind == "group box" || b.Kind == "group box")
                continue; // they hold the others
            EXPECT_FALSE(Overlap(a.Ink, b.Ink)) << "'" << a.Text << "' and '" << b.Text << "' overlap";
        }
}

} // namespace
} // namespace Tarvex
