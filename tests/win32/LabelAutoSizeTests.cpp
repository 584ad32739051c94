// The model's headers carry the Win32 facade's constants, which the
// system's headers would turn into macros: they come first.
#include "platform/ui/Form.h"
#include "platform/ui/Label.h"
#include "platform/ui/resource/FormResource.h"
#include "ui/FakeFormHost.h"

#include "platform/win32/GdiGlyphRenderer.h"
#include "platform/win32/WinHandle.h"
#include "platform/win32/peers/ControlPeer.h"
#include "platform/win32/peers/ControlPeers.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

namespace Tarvex {
namespace {

// Plain and Right are stored 20 wide, narrower than their captions, so a label that only kept its
// stored size would fail. Plain names no font of its own, while the other three do. Right's stored
// right edge is 97 + 20 = 117, and Wrapped's width of 90 forces its caption onto several lines.
constexpr std::string_view Layout = R"(object Form1: TForm
  Width = 480
  Height = 200
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  object Plain: TLabel
    Left = 16
    Top = 10
    Width = 20
    Height = 13
    Caption = 'Allow Display of'
  end
  object Right: TLabel
    Left = 97
    Top = 30
    Width = 20
    Height = 13
    Alignment = taRightJustify
    Caption = 'Always'
    Font.Height = -11
    Font.Name = 'Tahoma'
  end
  object Link: TLabel
    Left = 12
    Top = 50
    Width = 100
    Height = 13
    Caption = 'https://tarvex.example/Downloads'
    Font.Height = -13
    Font.Name = 'Tahoma'
    Font.Style = [fsUnderline]
  end
  object Wrapped: TLabel
    Left = 200
    Top = 10
    Width = 90
    Height = 13
    Caption = 'Use only Processor-Idle time when the rain falls'
    Font.Height = -11
    Font.Name = 'Tahoma'
    WordWrap = True
  end
end
)";

// What the system itself makes of a label's caption in its window's font.
struct TShown {
    SIZE Line {};
    int LineHeight { 0 };
    // The height at the client width the window has when it is measured, so it means something
    // only once that width is final.
    int WrappedHeight { 0 };
};

// Asks the window for its font and measures with that, so the expected sizes follow whichever face
// the system really picked and no pixel counts are written into the tests.
TShown MeasureInWindow(HWND window, const std::string& caption)
{
    TShown shown;
    const TWindowDc dc = GetWindowDc(window);
    // Declared after dc, so it is destroyed first: the previous font goes back before the device
    // context is released.
    const TSelection font = SelectInto(dc.get().Dc, reinterpret_cast<HFONT>(SendMessageA(window, WM_GETFONT, 0, 0)));
    const int length = static_cast<int>(caption.size());
    GetTextExtentPoint32A(dc.get().Dc, caption.data(), length, &shown.Line);
    TEXTMETRICA metrics {};
    GetTextMetricsA(dc.get().Dc, &metrics);
    shown.LineHeight = metrics.tmHeight;
    RECT client {};
    GetClientRect(window, &client);
    // Only the right edge is an input. DT_CALCRECT draws nothing and works out the height, which
    // DrawTextA returns; DT_NOPREFIX keeps an ampersand an ordinary character.
    RECT wrapped { 0, 0, client.right, 0 };
    shown.WrappedHeight =
        DrawTextA(dc.get().Dc, caption.data(), length, &wrapped, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
    return shown;
}

// The whole window, any border included: it can equal a bare text extent only while the label's
// window has no frame.
SIZE WindowSize(HWND window)
{
    RECT place {};
    GetWindowRect(window, &place);
    return SIZE { place.right - place.left, place.bottom - place.top };
}

struct LabelAutoSizeTest : ::testing::Test {
    LabelAutoSizeTest()
    {
        ReadFormResource(Form, Layout, THandlerTable {}, TComponentClasses::Standard());
        // The form is read first, so its labels are there when the peers are made for it.
        Peers = std::make_unique<TWin32ControlPeers>(Form, FormWindow.get());
    }

    // The name must be one from Layout. A component that is no TLabel makes the reference cast
    // throw std::bad_cast.
    TLabel& Label(std::string_view name) { return dynamic_cast<TLabel&>(*Form.FindComponent(name)); }
    HWND WindowOf(std::string_view name)
    {
        return dynamic_cast<const TWin32ControlPeer&>(*Label(name).Peer()).Window();
    }

    TFakeFormHost Host;
    TGdiGlyphRenderer Glyphs;
    TForm Form { nullptr, Host, &Glyphs };
    // Never shown: a window that was shown takes long to go without a
    // window manager, and sizes are all this test looks at.
    TWindow FormWindow { CreateWindowExA(0, "STATIC", "Labels", WS_OVERLAPPEDWINDOW, 40, 40, 480, 200, nullptr, nullptr,
        GetModuleHandleA(nullptr), nullptr) };
    // Last, so destroyed first: the peers go while the form and its window are still there.
    std::unique_ptr<TWin32ControlPeers> Peers;
};

TEST_F(LabelAutoSizeTest, ALabelsWindowTakesTheSizeOfItsCaptionInItsFont)
{
    for (const char* name : { "Plain", "Right", "Link" }) {
        SCOPED_TRACE(name);
        const HWND window = WindowOf(name);
        ASSERT_NE(window, nullptr);
        const TShown shown = MeasureInWindow(window, Label(name).Caption());
        // Without this, a caption of exactly the stored width of 20 would let the next check pass
        // with no resizing at all.
        ASSERT_GT(shown.Line.cx, 20);
        EXPECT_EQ(WindowSize(window).cx, shown.Line.cx);
        EXPECT_EQ(WindowSize(window).cy, shown.LineHeight);
    }
    // A right-justified label grows to the left: the width changes and the edge at 117 stays.
    EXPECT_EQ(Label("Right").Left() + Label("Right").Width(), 97 + 20);

    // A later caption must resize the window too, again from the right edge, so the expected width
    // is measured afresh.
    Label("Right").SetCaption("Obvious");
    const TShown shown = MeasureInWindow(WindowOf("Right"), "Obvious");
    EXPECT_EQ(WindowSize(WindowOf("Right")).cx, shown.Line.cx);
    EXPECT_EQ(Label("Right").Left() + Label("Right").Width(), 97 + 20);
}

TEST_F(LabelAutoSizeTest, AWordWrappedLabelKeepsItsWidthAndTakesTheHeightTheSystemWrapsItTo)
{
    const HWND window = WindowOf("Wrapped");
    const TShown shown = MeasureInWindow(window, Label("Wrapped").Caption());
    EXPECT_EQ(WindowSize(window).cx, 90);
    // Proves that the caption really wraps, to three lines or more; a label left at the height of
    // one line cannot pass the check below.
    ASSERT_GE(shown.WrappedHeight, 3 * shown.LineHeight);
    EXPECT_EQ(WindowSize(window).cy, shown.WrappedHeight);
}

} // namespace
} // namespace Tarvex
