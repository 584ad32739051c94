// The model's headers carry the Win32 facade's constants, which the
// system's headers would turn into macros: they come first.
#include "platform/ui/Button.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Form.h"
#include "platform/ui/GroupBox.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"
#include "platform/ui/TrackBar.h"
#include "platform/ui/resource/FormResource.h"
#include "ui/FakeFormHost.h"

#include "platform/win32/peers/ControlPeer.h"
#include "platform/win32/peers/ControlPeers.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Tarvex {
namespace {

// Places here are relative to the parent, while the tests expect them in the form's client area:
// TextCustom lies at 56 + 8 + 36 + 4 = 104 across and 8 + 5 + 172 + 15 = 200 down. CheckBoxA7 (20
// to 45 across) and GroupBoxCustom (from 36) overlap on purpose of the stacking test, and the
// combo box's items are listed out of order for the sorting one.
constexpr std::string_view Layout = R"(object Form1: TForm
  Width = 480
  Height = 360
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  KeyPreview = True
  OnKeyDown = FormKeyDown
  object Image1: TImage
    Left = 0
    Top = 0
    Width = 30
    Height = 30
  end
  object Panel2: TPanel
    Left = 56
    Top = 8
    Width = 390
    Height = 300
    BevelOuter = bvNone
    Font.Height = -11
    Font.Name = 'Tahoma'
    ParentFont = False
    TabOrder = 0
    object Label13: TLabel
      Left = 12
      Top = 280
      Width = 223
      Height = 13
      Cursor = crHandPoint
      Caption = 'https://tarvex.example/Downloads'
      Font.Color = clBlue
      Font.Height = -11
      Font.Name = 'Tahoma'
      Font.Style = [fsUnderline]
      ParentFont = False
      WordWrap = True
      OnClick = Label13Click
    end
    object Label20: TLabel
      Left = 272
      Top = 280
      Width = 110
      Height = 13
      Alignment = taRightJustify
      Caption = '(c) Tarvex developers'
    end
    object GroupBox2: TGroupBox
      Left = 8
      Top = 5
      Width = 189
      Height = 250
      Caption = ' Display Text '
      TabOrder = 1
      object ComboBoxFonts: TComboBox
        Left = 54
        Top = 19
        Width = 123
        Height = 21
        Style = csDropDownList
        ItemHeight = 13
        Sorted = True
        Items.Strings = (
          'Zeta'
          'alpha'
          'Beta')
        Text = 'Beta'
        TabOrder = 1
      end
      object CheckBoxA7: TCheckBox
        Left = 20
        Top = 173
        Width = 25
        Height = 17
        TabOrder = 0
        OnClick = CheckBoxA7Click
      end
      object TrackBarSize: TTrackBar
        Left = 49
        Top = 88
        Width = 113
        Height = 23
        Max = 7
        PageSize = 1
        Position = 3
        TabOrder = 2
        ThumbLength = 13
        TickMarks = tmTopLeft
        OnChange = TrackBarSizeChange
      end
      object GroupBoxCustom: TGroupBox
        Left = 36
        Top = 172
        Width = 149
        Height = 60
        Caption = ' Custom Characters '
        TabOrder = 3
        object TextCustom: TEdit
          Left = 4
          Top = 15
          Width = 141
          Height = 21
          TabOrder = 0
          Text = 'TARVEX'
        end
      end
    end
    object Button1: TButton
      Left = 212
      Top = 249
      Width = 75
      Height = 25
      Caption = 'OK'
      TabOrder = 0
      OnClick = Button1Click
    end
    object butCancel: TButton
      Left = 300
      Top = 249
      Width = 75
      Height = 25
      Cancel = True
      Caption = 'Cancel'
      Font.Height = -11
      Font.Name = 'Arial'
      ParentFont = False
      TabOrder = 4
      OnClick = butCancelClick
    end
  end
end
)";

constexpr const char* FormClassName = "TarvexPeersTestForm";
// The window property that holds the current test's peers; FormProc finds them by it, as the
// window itself outlives each test.
constexpr const char* PeersProperty = "TarvexPeersTest";

// The form window's procedure as the form host has it: the peers first.
LRESULT CALLBACK FormProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    // Null until a fixture has set the property and again after it has removed it; messages in
    // between tests get the default handling. The result counts only when HandleMessage returns
    // true.
    auto* peers = static_cast<TWin32ControlPeers*>(GetPropA(window, PeersProperty));
    if (peers && peers->HandleMessage(message, wParam, lParam, result))
        return result;
    return DefWindowProcA(window, message, wParam, lParam);
}

HWND MakeFormWindow()
{
    WNDCLASSEXA formClass {};
    formClass.cbSize = sizeof(formClass);
    formClass.lpfnWndProc = &FormProc;
    formClass.hInstance = GetModuleHandleA(nullptr);
    formClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    formClass.lpszClassName = FormClassName;
    RegisterClassExA(&formClass); // fails harmlessly when a test before registered it
    return CreateWindowExA(0, FormClassName, "Peers", WS_OVERLAPPEDWINDOW, 40, 40, 480, 360, nullptr, nullptr,
        GetModuleHandleA(nullptr), nullptr);
}

// A window's place in its parent's client pixels. GetWindowRect answers in screen pixels, and
// MapWindowPoints converts the rectangle as two points, its top left and bottom right corners.
RECT PlaceOf(HWND child)
{
    RECT place {};
    GetWindowRect(child, &place);
    MapWindowPoints(nullptr, GetParent(child), reinterpret_cast<POINT*>(&place), 2);
    return place;
}

std::string TextOf(HWND window)
{
    char text[256] {};
    GetWindowTextA(window, text, sizeof(text));
    return text;
}

// The description of the font a control was given. WM_GETFONT answers null for a control still on
// the system font; the description then stays zeroed, with an empty face name, and matches no
// expected font.
LOGFONTA FontOf(HWND window)
{
    LOGFONTA font {};
    GetObjectA(reinterpret_cast<HFONT>(SendMessageA(window, WM_GETFONT, 0, 0)), sizeof(font), &font);
    return font;
}

// True when all the given bits are set, so a style of 0 always passes; kinds whose value is 0,
// such as SS_LEFT, need a masked compare instead. WS_VISIBLE read this way is the window's own
// bit, whatever its parent's state.
bool HasStyle(HWND window, LONG_PTR style) { return (GetWindowLongPtrA(window, GWL_STYLE) & style) == style; }

// Builds the model from Layout and puts real windows on it, then lets tests act on either side and
// look at the other. Fired counts handler calls by name; a name that never fired reads as 0, since
// the map makes the entry on first access. A test drives the windows by sending messages straight
// to them, or through Deliver when the peers' preview has to see the message first.
struct ControlPeersTest : ::testing::Test {
    ControlPeersTest()
    {
        // The name is captured by value: it is a pointer to a string literal, so it stays valid
        // after the loop ends.
        for (const char* name : { "Button1Click", "butCancelClick", "Label13Click", "TrackBarSizeChange" })
            Handlers.Add(name, TNotifyEvent([this, name](TObject&) { ++Fired[name]; }));
        Handlers.Add("CheckBoxA7Click", TNotifyEvent([this](TObject&) {
            ++Fired["CheckBoxA7Click"];
            Get<TEdit>("TextCustom").SetEnabled(Get<TCheckBox>("CheckBoxA7").Checked());
        }));
        // The handler leaves the key as it is, so when it does not close the form, Escape goes on
        // to the Cancel button.
        Handlers.Add("FormKeyDown", TKeyEvent([this](TObject&, std::uint16_t& key, TShiftState) {
            ++Fired["FormKeyDown"];
            if (key == VK_ESCAPE && CloseOnEscape)
                Form.Close();
        }));
        // The handlers are in the table before the form that names them is read. The peers come
        // after both, so the windows' first state has to be taken from a model that is already
        // loaded, not from change notices.
        ReadFormResource(Form, Layout, Handlers, TComponentClasses::Standard());
        Form.Show();
        // As a form host makes it; the peers add what they need.
        SetWindowLongPtrA(FormWindow, GWL_STYLE, GetWindowLongPtrA(FormWindow, GWL_STYLE) & ~WS_CLIPCHILDREN);
        // Each test starts with the focus on the form window itself, not on a control, whatever
        // the test before left focused.
        SetForegroundWindow(FormWindow);
        SetFocus(FormWindow);
        Peers = std::make_unique<TWin32ControlPeers>(Form, FormWindow);
        // Set only once the peers are complete: messages the form window gets while they are being
        // constructed go to DefWindowProcA, not to a half-made object.
        SetPropA(FormWindow, PeersProperty, Peers.get());
    }

    ~ControlPeersTest() override
    {
        // The property goes first, since messages sent to the form window while the peers are torn
        // down would otherwise reach an object being destroyed. The peers are reset while the form
        // they were built on still exists.
        RemovePropA(FormWindow, PeersProperty);
        Peers.reset();
    }

    // One form window for all: hiding a top-level window waits for the X
    // server for seconds when no window manager answers.
    static void SetUpTestSuite()
    {
        SharedWindow = MakeFormWindow();
        ShowWindow(SharedWindow, SW_SHOW);
    }
    static void TearDownTestSuite() { DestroyWindow(SharedWindow); }
    // Made by SetUpTestSuite before the first fixture is constructed, so FormWindow can copy it in
    // its initialiser.
    static inline HWND SharedWindow { nullptr };

    // Throws when there is no such component or it is of another type, which gtest reports as a
    // failure of the running test, so callers can use the reference without a check.
    template <typename T> T& Get(std::string_view name)
    {
        auto* control = dynamic_cast<T*>(Form.FindComponent(name));
        if (!control)
            throw std::runtime_error("no " + std::string(name));
        return *control;
    }

    // The window the control's peer made for it.
    HWND WindowOf(std::string_view name)
    {
        // Null for a control that has no peer, or one of another type; a name that does not exist
        // throws in Get.
        const auto* peer = dynamic_cast<const TWin32ControlPeer*>(Get<TControl>(name).Peer());
        return peer ? peer->Window() : nullptr;
    }

    // Runs what the message loop runs: the peers' preview, then the
    // window's own handling unless the preview took the message.
    bool Deliver(HWND target, UINT message, WPARAM wParam)
    {
        MSG msg {};
        msg.hwnd = target;
        msg.message = message;
        msg.wParam = wParam;
        // Returns whether the preview took the message. If it did, the window never sees it and
        // nothing is pumped. If not, TranslateMessage may post a WM_CHAR for a key press, which
        // Pump then delivers before the test looks at the outcome.
        if (Peers->PreTranslate(msg))
            return true;
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
        Pump();
        return false;
    }

    // Empties the thread's queue without waiting for more. Posted messages pass the preview too,
    // so they are treated like those given to Deliver.
    void Pump()
    {
        MSG msg {};
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (!Peers->PreTranslate(msg)) {
                TranslateMessage(&msg);
                DispatchMessageA(&msg);
            }
        }
    }

    void Focus(std::string_view name)
    {
        // SetFocus sends its notices at once; the pump then handles whatever they caused to be
        // posted, so the model has settled when this returns.
        SetFocus(WindowOf(name));
        Pump();
    }

    // The order matters: the form is constructed with the host, and the peers with the form, so
    // each is declared after what it needs.
    TFakeFormHost Host;
    TForm Form { nullptr, Host, nullptr };
    THandlerTable Handlers;
    std::map<std::string, int> Fired;
    bool CloseOnEscape { false };
    HWND FormWindow { SharedWindow };
    std::unique_ptr<TWin32ControlPeers> Peers;
};

// What a control's window should be. The bits under TypeMask must equal Type exactly, while those
// in Style must be set among others. A plain bit test would not tell kinds apart: BS_GROUPBOX is 7
// and BS_AUTOCHECKBOX is 3, so a group box holds all of a check box's bits.
struct TKindCase {
    const char* Name;
    int Left; // in the form's client area
    int Top;
    const char* ClassName;
    LONG_PTR TypeMask;
    LONG_PTR Type;
    LONG_PTR Style;
};

// Label20 has SS_NOTIFY in its mask but not in its type, so the bit must be absent there, as the
// label has no OnClick; Label13 has one and must carry it.
TEST_F(ControlPeersTest, EachControlIsARealWindowOfItsKindAtItsPlaceInTheFormWindow)
{
    const TKindCase cases[] = {
        { "Panel2", 56, 8, "TarvexPanel", 0, 0, 0 },
        { "GroupBox2", 64, 13, "Button", BS_TYPEMASK, BS_GROUPBOX, 0 },
        { "GroupBoxCustom", 100, 185, "Button", BS_TYPEMASK, BS_GROUPBOX, 0 },
        { "Label13", 68, 288, "Static", SS_TYPEMASK, SS_LEFT, SS_NOTIFY },
        { "Label20", 328, 288, "Static", SS_TYPEMASK | SS_NOTIFY, SS_RIGHT, 0 },
        { "ComboBoxFonts", 118, 32, "ComboBox", CBS_DROPDOWNLIST, CBS_DROPDOWNLIST, WS_TABSTOP },
        { "CheckBoxA7", 84, 186, "Button", BS_TYPEMASK, BS_AUTOCHECKBOX, WS_TABSTOP },
        { "TrackBarSize", 113, 101, "msctls_trackbar32", TBS_VERT, TBS_HORZ,
            TBS_TOP | TBS_AUTOTICKS | TBS_FIXEDLENGTH },
        { "TextCustom", 104, 200, "Edit", 0, 0, ES_AUTOHSCROLL | WS_TABSTOP },
        { "Button1", 268, 257, "Button", BS_TYPEMASK, BS_PUSHBUTTON, WS_TABSTOP },
        { "butCancel", 356, 257, "Button", BS_TYPEMASK, BS_PUSHBUTTON, WS_TABSTOP },
    };
    for (const TKindCase& expected : cases) {
        SCOPED_TRACE(expected.Name);
        const HWND window = WindowOf(expected.Name);
        ASSERT_NE(window, nullptr);
        char className[64] {};
        GetClassNameA(window, className, sizeof(className));
        // Compared without regard to case, as window class names are in Win32.
        EXPECT_STRCASEEQ(className, expected.ClassName);
        EXPECT_EQ(GetWindowLongPtrA(window, GWL_STYLE) & expected.TypeMask, expected.Type);
        EXPECT_TRUE(HasStyle(window, expected.Style | WS_CHILD | WS_VISIBLE));
        // Controls inside the panel and the group boxes are children of the form window too, not
        // of their container's window. That is why their places add up, and why stacking, hiding
        // and moving have tests of their own.
        EXPECT_EQ(GetParent(window), FormWindow);
        const TControl& control = Get<TControl>(expected.Name);
        // A combo box's window is as high as the system makes its field.
        const RECT place = PlaceOf(window);
        EXPECT_EQ(place.left, expected.Left);
        EXPECT_EQ(place.top, expected.Top);
        EXPECT_EQ(place.right - place.left, control.Width());
        if (std::string_view(expected.Name) != "ComboBoxFonts") {
            EXPECT_EQ(place.bottom - place.top, control.Height());
        }
    }
    EXPECT_TRUE(GetWindowLongPtrA(WindowOf("TextCustom"), GWL_EXSTYLE) & WS_EX_CLIENTEDGE);
    EXPECT_EQ(TextOf(WindowOf("GroupBoxCustom")), " Custom Characters ");
    EXPECT_EQ(TextOf(WindowOf("Button1")), "OK");
    // The picture box has no window: the form window gets the mouse there.
    EXPECT_EQ(ChildWindowFromPointEx(FormWindow, POINT { 5, 5 }, CWP_ALL), FormWindow);
}

TEST_F(ControlPeersTest, ContainersLieUnderWhatTheyHold)
{
    // All the windows are siblings, so only their stacking order tells what covers what.
    // GW_HWNDNEXT steps to the next one down, so lower must turn up on the way from upper.
    const auto above = [](HWND upper, HWND lower) {
        for (HWND next = GetWindow(upper, GW_HWNDNEXT); next; next = GetWindow(next, GW_HWNDNEXT)) {
            if (next == lower)
                return true;
        }
        return false;
    };
    EXPECT_TRUE(above(WindowOf("GroupBox2"), WindowOf("Panel2")));
    EXPECT_TRUE(above(WindowOf("TextCustom"), WindowOf("GroupBoxCustom")));
    EXPECT_TRUE(above(WindowOf("GroupBoxCustom"), WindowOf("GroupBox2")));
    // Later in its parent's list, so drawn over the check box at its edge.
    EXPECT_TRUE(above(WindowOf("GroupBoxCustom"), WindowOf("CheckBoxA7")));
    // The fixture cleared this bit, which the shared window could still have from an earlier test,
    // so finding it set shows that the peers set it.
    EXPECT_TRUE(HasStyle(FormWindow, WS_CLIPCHILDREN));
    // The check box must rise above the group box that overlapped it and above that box's edit as
    // well, not merely by one place.
    Get<TCheckBox>("CheckBoxA7").BringToFront();
    EXPECT_TRUE(above(WindowOf("CheckBoxA7"), WindowOf("TextCustom")));
    EXPECT_TRUE(above(WindowOf("CheckBoxA7"), WindowOf("GroupBox2")));
}

TEST_F(ControlPeersTest, FontsComeFromTheModelOneSystemFontForEachDistinctFont)
{
    const LOGFONTA link = FontOf(WindowOf("Label13"));
    EXPECT_STREQ(link.lfFaceName, "Tahoma");
    EXPECT_EQ(link.lfHeight, -11);
    EXPECT_TRUE(link.lfUnderline);
    EXPECT_STREQ(FontOf(WindowOf("butCancel")).lfFaceName, "Arial");
    // The edit names no font, so it takes the one of the nearest container that does: Panel2's
    // Tahoma, not the form's MS Sans Serif.
    EXPECT_STREQ(FontOf(WindowOf("TextCustom")).lfFaceName, "Tahoma");
    EXPECT_FALSE(FontOf(WindowOf("TextCustom")).lfUnderline);
    // Equal handles, not just equal descriptions: both controls inherit the panel's font and share
    // a single system font object.
    EXPECT_EQ(
        SendMessageA(WindowOf("TextCustom"), WM_GETFONT, 0, 0), SendMessageA(WindowOf("Button1"), WM_GETFONT, 0, 0));
}

TEST_F(ControlPeersTest, LabelsPaintInTheirInkOverTheFaceColourAndTheLinkShowsTheHand)
{
    // The message is handed to the peers directly with a memory device context, so the colour and
    // mode they set can be read back without painting. The brush comes back as the message's
    // result; system colour brushes are shared handles, so comparing handles is enough.
    const HDC dc = CreateCompatibleDC(nullptr);
    LRESULT brush = 0;
    ASSERT_TRUE(Peers->HandleMessage(
        WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(WindowOf("Label13")), brush));
    EXPECT_EQ(GetTextColor(dc), RGB(0, 0, 255));
    EXPECT_EQ(GetBkMode(dc), TRANSPARENT);
    EXPECT_EQ(reinterpret_cast<HBRUSH>(brush), GetSysColorBrush(COLOR_BTNFACE));
    Get<TLabel>("Label13").SetEnabled(false);
    ASSERT_TRUE(Peers->HandleMessage(
        WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(WindowOf("Label13")), brush));
    EXPECT_EQ(GetTextColor(dc), GetSysColor(COLOR_GRAYTEXT));
    DeleteDC(dc);

    LRESULT handled = 0;
    // WM_SETCURSOR carries the hit test code in the low word and the mouse message in the high
    // word. A true answer means the peers have set the cursor; false for Label20 leaves it to the
    // default handling.
    const LPARAM overClient = MAKELPARAM(HTCLIENT, WM_MOUSEMOVE);
    const auto cursorOver = [&](const char* name) {
        return Peers->HandleMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(WindowOf(name)), overClient, handled);
    };
    EXPECT_TRUE(cursorOver("Label13"));
    EXPECT_EQ(GetCursor(), LoadCursorA(nullptr, IDC_HAND));
    EXPECT_FALSE(cursorOver("Label20"));
}

TEST_F(ControlPeersTest, AHiddenContainerHidesEverythingInIt)
{
    const char* inside[] = { "GroupBox2", "TextCustom", "Label13", "butCancel", "TrackBarSize" };
    // The controls are not children of the panel's window, so hiding that window alone would leave
    // them on screen: each must lose its own WS_VISIBLE bit and get it back.
    Get<TPanel>("Panel2").Hide();
    EXPECT_FALSE(HasStyle(WindowOf("Panel2"), WS_VISIBLE));
    for (const char* name : inside)
        EXPECT_FALSE(HasStyle(WindowOf(name), WS_VISIBLE)) << name;
    Get<TPanel>("Panel2").Show();
    for (const char* name : inside)
        EXPECT_TRUE(HasStyle(WindowOf(name), WS_VISIBLE)) << name;
    // Hiding the inner group box takes along only what it holds; the track bar, which lies in the
    // outer one, stays.
    Get<TGroupBox>("GroupBoxCustom").Hide();
    EXPECT_FALSE(HasStyle(WindowOf("TextCustom"), WS_VISIBLE));
    EXPECT_TRUE(HasStyle(WindowOf("TrackBarSize"), WS_VISIBLE));
}

TEST_F(ControlPeersTest, AClickedCheckBoxIsCheckedInTheModelAndFiresOnce)
{
    // BM_CLICK acts as a press and release of the mouse, and the button then tells its parent, so
    // the click reaches the model through FormProc.
    SendMessageA(WindowOf("CheckBoxA7"), BM_CLICK, 0, 0);
    EXPECT_TRUE(Get<TCheckBox>("CheckBoxA7").Checked());
    EXPECT_EQ(SendMessageA(WindowOf("CheckBoxA7"), BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(Fired["CheckBoxA7Click"], 1);
    // Its handler switches the edit on and off.
    EXPECT_TRUE(IsWindowEnabled(WindowOf("TextCustom")));
    SendMessageA(WindowOf("CheckBoxA7"), BM_CLICK, 0, 0);
    EXPECT_FALSE(Get<TCheckBox>("CheckBoxA7").Checked());
    EXPECT_EQ(SendMessageA(WindowOf("CheckBoxA7"), BM_GETCHECK, 0, 0), BST_UNCHECKED);
    EXPECT_EQ(Fired["CheckBoxA7Click"], 2);
    EXPECT_FALSE(IsWindowEnabled(WindowOf("TextCustom")));
}

TEST_F(ControlPeersTest, ButtonsAndTheLinkClickTheModel)
{
    SendMessageA(WindowOf("Button1"), BM_CLICK, 0, 0);
    // A static control reports a click on the button press, and only with SS_NOTIFY. Label20 has
    // neither that style nor a handler, so pressing it must leave the other counts as they are.
    SendMessageA(WindowOf("Label13"), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
    SendMessageA(WindowOf("Label20"), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
    EXPECT_EQ(Fired["Button1Click"], 1);
    EXPECT_EQ(Fired["Label13Click"], 1);
    EXPECT_EQ(Fired["butCancelClick"], 0);
}

TEST_F(ControlPeersTest, AMovedTrackBarSetsTheModelAndFiresOnChangeOnce)
{
    const HWND trackBar = WindowOf("TrackBarSize");
    EXPECT_EQ(SendMessageA(trackBar, TBM_GETRANGEMAX, 0, 0), 7);
    EXPECT_EQ(SendMessageA(trackBar, TBM_GETPOS, 0, 0), 3);
    EXPECT_EQ(SendMessageA(trackBar, TBM_GETTHUMBLENGTH, 0, 0), 13);
    EXPECT_EQ(SendMessageA(trackBar, TBM_GETPAGESIZE, 0, 0), 1);

    // TBM_SETPOS moves the thumb without telling the parent, so the test sends the WM_HSCROLL that
    // a drag would have caused. The model goes from 3 to 5 and fires once.
    SendMessageA(trackBar, TBM_SETPOS, TRUE, 5);
    SendMessageA(FormWindow, WM_HSCROLL, MAKEWPARAM(TB_THUMBPOSITION, 5), reinterpret_cast<LPARAM>(trackBar));
    EXPECT_EQ(Get<TTrackBar>("TrackBarSize").Position(), 5);
    EXPECT_EQ(Fired["TrackBarSizeChange"], 1);
    // The end of the drag tells the same position again.
    SendMessageA(FormWindow, WM_HSCROLL, MAKEWPARAM(TB_ENDTRACK, 0), reinterpret_cast<LPARAM>(trackBar));
    EXPECT_EQ(Fired["TrackBarSizeChange"], 1);
    // A key is the track bar's own, and reaches the model the same way.
    EXPECT_FALSE(Deliver(trackBar, WM_KEYDOWN, VK_RIGHT));
    EXPECT_EQ(Get<TTrackBar>("TrackBarSize").Position(), 6);
    EXPECT_EQ(Fired["TrackBarSizeChange"], 2);
}

TEST_F(ControlPeersTest, TypingInTheEditReachesTheModelOnce)
{
    Focus("TextCustom");
    const HWND edit = WindowOf("TextCustom");
    // Puts the caret behind the six letters of TARVEX, so the typed S is appended.
    SendMessageA(edit, EM_SETSEL, 6, 6);
    EXPECT_FALSE(Deliver(edit, WM_CHAR, 'S'));
    EXPECT_EQ(TextOf(edit), "TARVEXS");
    EXPECT_EQ(Get<TEdit>("TextCustom").Text(), "TARVEXS");
    SendMessageA(edit, EM_SETSEL, 0, 0);
    EXPECT_FALSE(Deliver(edit, WM_CHAR, 8)); // backspace at the start does nothing
    EXPECT_EQ(Get<TEdit>("TextCustom").Text(), "TARVEXS");
}

TEST_F(ControlPeersTest, TheComboBoxShowsTheModelsItemsAndSelection)
{
    const HWND combo = WindowOf("ComboBoxFonts");
    char item[32] {};
    // The layout lists Zeta, alpha, Beta; sorted without regard to case, Beta stands at index 1,
    // which is the selection its Text asks for. The Down key then moves on to index 2, Zeta.
    const char* order[] = { "alpha", "Beta", "Zeta" };
    ASSERT_EQ(SendMessageA(combo, CB_GETCOUNT, 0, 0), 3);
    for (int i = 0; i < 3; ++i) {
        SendMessageA(combo, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(item));
        EXPECT_STREQ(item, order[i]);
    }
    EXPECT_EQ(SendMessageA(combo, CB_GETCURSEL, 0, 0), 1);
    Focus("ComboBoxFonts");
    EXPECT_FALSE(Deliver(combo, WM_KEYDOWN, VK_DOWN));
    EXPECT_EQ(Get<TComboBox>("ComboBoxFonts").Text(), "Zeta");
}

TEST_F(ControlPeersTest, ModelChangesReachTheWindows)
{
    Get<TTrackBar>("TrackBarSize").SetPosition(7);
    Get<TEdit>("TextCustom").SetText("TARVEX");
    Get<TCheckBox>("CheckBoxA7").SetChecked(true);
    Get<TLabel>("Label20").SetCaption("90");
    Get<TComboBox>("ComboBoxFonts").SetItemIndex(0);
    Get<TButton>("butCancel").SetEnabled(false);
    // The panel goes from 56 to 0, so the edit's window goes from 104 to 48, though its own Left
    // in the model stays 4.
    Get<TPanel>("Panel2").SetLeft(0);

    EXPECT_EQ(SendMessageA(WindowOf("TrackBarSize"), TBM_GETPOS, 0, 0), 7);
    EXPECT_EQ(TextOf(WindowOf("TextCustom")), "TARVEX");
    EXPECT_EQ(SendMessageA(WindowOf("CheckBoxA7"), BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(TextOf(WindowOf("Label20")), "90");
    EXPECT_EQ(SendMessageA(WindowOf("ComboBoxFonts"), CB_GETCURSEL, 0, 0), 0);
    EXPECT_FALSE(IsWindowEnabled(WindowOf("butCancel")));
    // The panel moved, and everything in it with it.
    EXPECT_EQ(PlaceOf(WindowOf("Panel2")).left, 0);
    EXPECT_EQ(PlaceOf(WindowOf("TextCustom")).left, 8 + 36 + 4);
    // Code changes fire no click.
    EXPECT_EQ(Fired["CheckBoxA7Click"], 0);
}

TEST_F(ControlPeersTest, AScaledFormScalesTheWindows)
{
    // Halves the form. Each control's own place is rounded before the sum: the button's top is 8 /
    // 2 = 4 plus 249 / 2 = 124.5, rounded to 125, and its width is 75 / 2 = 37.5, rounded to 38.
    Form.ScaleBy(1, 2);
    const RECT place = PlaceOf(WindowOf("Button1"));
    EXPECT_EQ(place.left, 28 + 106);
    EXPECT_EQ(place.top, 4 + 125);
    EXPECT_EQ(place.right - place.left, 38);
    // The size is halved in points, not pixels: 11 pixels at 96 dpi are about 8 points, half is 4,
    // and 4 * 96 / 72 = 5.33 gives a height of -5.
    EXPECT_EQ(FontOf(WindowOf("Button1")).lfHeight, -MulDiv(4, 96, 72));
}

struct TEscapeCase {
    bool HandlerCloses;
    int CancelClicks;
    bool FormVisible;
};

TEST_F(ControlPeersTest, EscapeGoesToTheFormsKeyHandlerThenToTheCancelButton)
{
    // The closing case leaves the form hidden, so each round shows it again and clears the counts.
    // In both rounds the preview takes the key; in the second the Cancel button's handler only
    // counts, so the form stays visible.
    for (const TEscapeCase& expected : { TEscapeCase { true, 0, false }, TEscapeCase { false, 1, true } }) {
        SCOPED_TRACE(expected.HandlerCloses ? "handler closes" : "handler lets it pass");
        Fired.clear();
        Form.Show();
        CloseOnEscape = expected.HandlerCloses;
        Focus("TextCustom");
        EXPECT_TRUE(Deliver(WindowOf("TextCustom"), WM_KEYDOWN, VK_ESCAPE));
        EXPECT_EQ(Fired["FormKeyDown"], 1);
        EXPECT_EQ(Fired["butCancelClick"], expected.CancelClicks);
        EXPECT_EQ(Form.Visible(), expected.FormVisible);
    }
}

TEST_F(ControlPeersTest, EnterPressesOkOnlyWhenOkHasTheFocus)
{
    Focus("CheckBoxA7");
    // No button in the layout is marked as the default one, so Enter on the check box is left to
    // the control and presses nothing.
    EXPECT_FALSE(Deliver(WindowOf("CheckBoxA7"), WM_KEYDOWN, VK_RETURN));
    EXPECT_EQ(Fired["Button1Click"], 0);
    Focus("Button1");
    EXPECT_EQ(Form.ActiveControl(), &Get<TButton>("Button1"));
    EXPECT_TRUE(Deliver(WindowOf("Button1"), WM_KEYDOWN, VK_RETURN));
    EXPECT_EQ(Fired["Button1Click"], 1);
}

TEST_F(ControlPeersTest, TabMovesTheRealFocusInTheModelsTabOrder)
{
    Focus("Button1");
    // Tab orders count within each container: after Button1 (0) comes GroupBox2 (1) with its check
    // box, combo box, track bar and the edit in its inner box, then butCancel (4), and round again
    // to Button1. The order in which the layout lists them plays no part.
    const char* order[] = { "CheckBoxA7", "ComboBoxFonts", "TrackBarSize", "TextCustom", "butCancel", "Button1" };
    for (const char* name : order) {
        // Sent to whichever window has the focus now, so each Tab starts from where the one before
        // it led.
        EXPECT_TRUE(Deliver(GetFocus(), WM_KEYDOWN, VK_TAB));
        EXPECT_EQ(GetFocus(), WindowOf(name)) << name;
        EXPECT_EQ(Form.ActiveControl(), &Get<TWinControl>(name));
    }
}

TEST_F(ControlPeersTest, SpaceClicksTheFocusedCheckBoxOnce)
{
    Focus("CheckBoxA7");
    // The preview takes the key press and clicks the box itself. The button never saw the press,
    // so the release that follows must not count as a second click, which would uncheck the box
    // again.
    EXPECT_TRUE(Deliver(WindowOf("CheckBoxA7"), WM_KEYDOWN, VK_SPACE));
    Deliver(WindowOf("CheckBoxA7"), WM_KEYUP, VK_SPACE);
    EXPECT_TRUE(Get<TCheckBox>("CheckBoxA7").Checked());
    EXPECT_EQ(SendMessageA(WindowOf("CheckBoxA7"), BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(Fired["CheckBoxA7Click"], 1);
}

} // namespace
} // namespace Tarvex
