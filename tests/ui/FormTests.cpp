/*
 * Drives forms through fake hosts and platforms and checks what a user of the form would see:
 * sizes, the life of the window, closing, mouse and keyboard input, and scaling. The input tests
 * push raw events into the form, which picks the control that hears them, and handlers on the
 * controls write a line each into a shared log. Comparing the whole log checks the order of events
 * and also that nothing else was heard. Hosts are declared ahead of the forms that refer to them,
 * so that they are still there when a form gives up its window.
 */
#include "platform/core/Exception.h"
#include "platform/gfx/Surface.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Form.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"
#include "ui/FakePlatform.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Tarvex {
namespace {

using TLog = std::vector<std::string>;

TEST(FormSizeTest, ClientAreaIsTheOuterSizeLessTheFrameAndTheCanvasFollows)
{
    TFakeFormHost host;
    TForm form(nullptr, host, nullptr);
    form.SetWidth(466);
    form.SetHeight(404);
    EXPECT_EQ(form.ClientWidth(), 450); // sizeable frame 16 x 39
    EXPECT_EQ(form.ClientHeight(), 365);
    EXPECT_EQ(form.Canvas().Surface().Width(), 450);
    EXPECT_EQ(form.Canvas().Surface().Height(), 365);

    form.SetBorderStyle(TFormBorderStyle::bsDialog); // frame 6 x 29; the outer size stays
    EXPECT_EQ(form.Width(), 466);
    EXPECT_EQ(form.ClientWidth(), 460);
    // A client size is turned into an outer size by adding the frame: 390 + 6 = 396 and 337 + 29 =
    // 366. These outer values are also the normal size that has to come back after the form has
    // been maximized below.
    form.SetClientWidth(390);
    form.SetClientHeight(337);
    EXPECT_EQ(form.Width(), 396);
    EXPECT_EQ(form.Height(), 366);
    EXPECT_EQ(form.Canvas().Surface().Width(), 390);
    EXPECT_EQ(form.Canvas().Surface().Height(), 337);

    // A white mark on the old surface, so that the check at the same pixel after the resize can
    // tell a cleared surface from one that kept its pixels.
    form.Canvas().Surface().SetPixel(5, 5, clWhite);
    // Without a border nothing is taken off for the frame, so client and outer size agree: 1920 by
    // 1080 while maximized, and a client height of 366, the full outer height, once restored.
    form.SetBorderStyle(TFormBorderStyle::bsNone);
    form.SetWindowState(TWindowState::wsMaximized);
    EXPECT_EQ(form.ClientWidth(), 1920);
    EXPECT_EQ(form.ClientHeight(), 1080);
    EXPECT_EQ(form.Canvas().Surface().Width(), 1920);
    EXPECT_EQ(form.Canvas().Surface().Pixel(5, 5), clBlack); // a new size starts black
    EXPECT_EQ(form.Width(), 1920); // the outer size is the window's, whatever its state
    EXPECT_EQ(form.NormalBounds().Width(), 396); // and the normal one is kept for later
    form.SetWindowState(TWindowState::wsNormal);
    EXPECT_EQ(form.Width(), 396);
    EXPECT_EQ(form.ClientHeight(), 366);
}

// Notes, as it dies, what it sees of its form.
class TFormWatcher final : public TComponent {
public:
    // Passing the form to TComponent makes it the owner, so the watcher dies with the form and is
    // not deleted by the test.
    TFormWatcher(TForm* form, TLog& log)
        : TComponent(form)
        , m_form(*form)
        , m_log(log)
    {
    }
    ~TFormWatcher() override
    {
        // This runs while the form is being torn down. Its text therefore records how far the
        // teardown has come: whether the window still exists, and whether the component has
        // already been cut from its owner and taken off the owner's list.
        m_log.push_back(std::string("component: window ") + (m_form.HandleAllocated() ? "yes" : "no") + ", owner "
            + (Owner() ? "yes" : "no") + ", listed " + std::to_string(m_form.ComponentCount()));
    }

private:
    // Kept beside Owner(), because the owner link is expected to be null by the time the
    // destructor needs the form.
    TForm& m_form;
    TLog& m_log;
};

TEST(FormLifeTest, WindowIsMadeOnceOnRequestAndGoesBeforeTheComponents)
{
    TFakeFormHost host;
    TLog log;
    TWindowHandle handle = 0;
    {
        // The inner scope ends the form while the host, the log and the handle are still alive to
        // be examined.
        TForm form(nullptr, host, nullptr);
        MakeOwned<TFormWatcher>(&form, log);
        EXPECT_FALSE(form.HandleAllocated());
        EXPECT_EQ(host.WindowsCreated, 0);
        handle = form.Handle();
        EXPECT_NE(handle, 0u);
        EXPECT_EQ(form.Handle(), handle);
        EXPECT_EQ(host.WindowsCreated, 1);
        form.OnDestroy = [&](TObject&) {
            log.push_back(std::string("OnDestroy: window ") + (form.HandleAllocated() ? "yes" : "no"));
        };
    }
    // The order is the point: OnDestroy still finds the window, then the window goes, and the
    // component is destroyed last. Nothing on the way may ask for the handle again, or a second
    // window would be counted below.
    EXPECT_EQ(log, (TLog { "OnDestroy: window yes", "component: window no, owner no, listed 0" }));
    EXPECT_EQ(host.Destroyed, (std::vector<TWindowHandle> { handle }));
    EXPECT_EQ(host.WindowsCreated, 1);
}

// Sets up an application with one shown form whose close handlers log their calls. The handlers
// read Allow and Action when they are called, so a test can change either after the constructor
// has run. Platform, App and Form must stay in this order, as each is initialized from the ones
// before it.
struct CloseTest : ::testing::Test {
    CloseTest()
    {
        Form->OnCloseQuery = [this](TObject&, bool& canClose) {
            Log.push_back("query");
            canClose = Allow;
        };
        Form->OnClose = [this](TObject&, TCloseAction& action) {
            Log.push_back("close");
            action = Action;
        };
        // Showing the form here also gives the host an entry for it, which the Shown.at(Form)
        // checks need.
        Form->ShowForm();
    }

    TFakePlatform Platform;
    TApplication App { Platform, {} };
    TForm* Form { App.CreateForm<TForm>(Platform.Host, nullptr) };
    TLog Log;
    bool Allow { true };
    TCloseAction Action { TCloseAction::caHide };
};

// The query comes first and its refusal ends the close there: OnClose is not called, so the log
// holds a single line.
TEST_F(CloseTest, ARefusedCloseChangesNothing)
{
    Allow = false;
    Form->Close();
    EXPECT_EQ(Log, (TLog { "query" }));
    EXPECT_TRUE(Form->Visible());
    EXPECT_TRUE(Platform.Host.Shown.at(Form));
    EXPECT_FALSE(App.Terminated());
}

TEST_F(CloseTest, AnAllowedCloseHidesTheMainFormAndEndsTheApplication)
{
    Form->Close();
    EXPECT_EQ(Log, (TLog { "query", "close" }));
    EXPECT_FALSE(Form->Visible());
    EXPECT_FALSE(Platform.Host.Shown.at(Form));
    EXPECT_TRUE(App.Terminated());
}

// Here the query allows the close but OnClose turns the action into caNone. Both handlers run, yet
// the form stays visible and the application is not ended.
TEST_F(CloseTest, TheCloseHandlerCanKeepTheFormOpen)
{
    Action = TCloseAction::caNone;
    Form->Close();
    EXPECT_EQ(Log, (TLog { "query", "close" }));
    EXPECT_TRUE(Form->Visible());
    EXPECT_FALSE(App.Terminated());
}

TEST_F(CloseTest, ClosingAnotherFormLeavesTheApplicationRunning)
{
    // This form has none of the fixture's handlers, so it closes by its defaults; it is hidden,
    // and the main form keeps the application going.
    TForm* second = App.CreateForm<TForm>(Platform.Host, nullptr);
    second->ShowForm();
    second->Close();
    EXPECT_FALSE(second->Visible());
    EXPECT_FALSE(App.Terminated());
}

TEST_F(CloseTest, AnErrorInAHandlerGoesToTheReport)
{
    // Replaces the fixture's query handler. The exception must not leave Close: its message goes
    // to the platform's error boxes, and the close is given up with the form still visible.
    Form->OnCloseQuery = [](TObject&, bool&) { throw Exception("Failed to set data for 'Speed'"); };
    Form->Close();
    EXPECT_EQ(Platform.DialogBoxes.Errors, (std::vector<std::string> { "Failed to set data for 'Speed'" }));
    EXPECT_TRUE(Form->Visible());
}

// A form laid out as in the configuration dialog, small: a corner image,
// a panel with buttons, check box and edit, and a hidden label.
struct InputTest : ::testing::Test {
    InputTest()
    {
        // With the sizeable frame of 16 by 39 this leaves a client area of 400 by 300.
        Form.SetBounds(0, 0, 416, 339);
        Image->SetBounds(0, 0, 30, 30);
        Panel->SetBounds(50, 50, 200, 100);
        Ok->SetBounds(10, 10, 30, 20);
        Cancel->SetBounds(60, 10, 30, 20);
        Box->SetBounds(10, 40, 50, 17);
        Text->SetBounds(10, 70, 100, 21);
        Hidden->SetBounds(0, 0, 200, 100);
        Hidden->Hide();
        Cancel->SetCancel(true);
        // The tab orders differ from the order of creation and of parenting, so walking the
        // children as listed would not pass for walking the tab order, which is Box, Text, Ok,
        // Cancel.
        const std::pair<TWinControl*, int> tabs[] = { { Ok, 2 }, { Cancel, 3 }, { Box, 0 }, { Text, 1 } };
        for (auto [control, tab] : tabs) {
            control->SetParent(Panel);
            control->SetTabOrder(tab);
        }
        Image->SetParent(&Form);
        Panel->SetParent(&Form);
        Hidden->SetParent(Panel); // in front of everything on the panel, but hidden
        for (TControl* control : std::initializer_list<TControl*> { &Form, Image, Panel, Ok, Cancel, Box, Text }) {
            // The control is captured by value because the loop variable is gone when the handler
            // runs. The logged x and y are the ones the handler is given, so the log shows which
            // control's pixels they are counted in.
            control->OnMouseDown = [this, control](TObject&, TMouseButton, TShiftState, int x, int y) {
                Log.push_back(Name(control) + " down " + std::to_string(x) + "," + std::to_string(y));
            };
            control->OnMouseUp = [this, control](TObject&, TMouseButton, TShiftState, int x, int y) {
                Log.push_back(Name(control) + " up " + std::to_string(x) + "," + std::to_string(y));
            };
            control->OnClick = [this, control](TObject&) { Log.push_back(Name(control) + " click"); };
        }
    }
    // The form is not given a name in this fixture, so it is recognized by its address.
    std::string Name(const TControl* control) const { return control == &Form ? "Form" : control->Name(); }
    template <typename T> T* Make(const char* name)
    {
        // The form becomes the owner and deletes the control in the end; the parent, which decides
        // where the control appears, is set separately in the constructor.
        T* control = new T(&Form);
        control->SetName(name);
        return control;
    }

    TFakeFormHost Host;
    // Has to come before the controls, since their initializers call Make, which hands them this
    // form as owner.
    TForm Form { nullptr, Host, nullptr };
    TImage* Image { Make<TImage>("Image") };
    TPanel* Panel { Make<TPanel>("Panel") };
    TButton* Ok { Make<TButton>("Ok") };
    TButton* Cancel { Make<TButton>("Cancel") };
    TCheckBox* Box { Make<TCheckBox>("Box") };
    TEdit* Text { Make<TEdit>("Text") };
    TLabel* Hidden { Make<TLabel>("Hidden") };
    TLog Log;
};

TEST_F(InputTest, MouseGoesToTheDeepestVisibleControlInItsOwnPixels)
{
    const struct {
        // Given in the form's client pixels, while Expected holds the pixels of the control that
        // is hit. For 65,65 the panel's corner at 50 and the button's at 10 come off, leaving 5,5.
        // The image covers 0 to 29, so 29,29 still hits it and 30,30 falls through to the form.
        int X, Y;
        const char* Expected;
    } cases[] = {
        { 65, 65, "Ok down 5,5" },
        { 55, 55, "Panel down 5,5" },
        { 29, 29, "Image down 29,29" },
        { 30, 30, "Form down 30,30" },
        { 300, 200, "Form down 300,200" },
    };
    for (const auto& c : cases) {
        Log.clear();
        Form.InputMouseDown(TMouseButton::mbRight, 0, c.X, c.Y);
        // The release ends the press before the next case begins; only the first logged line, that
        // of the press, is compared.
        Form.InputMouseUp(TMouseButton::mbRight, 0, c.X, c.Y);
        ASSERT_FALSE(Log.empty());
        EXPECT_EQ(Log.front(), c.Expected);
    }
    EXPECT_EQ(Form.ControlAt(65, 65), Ok);
}

// Press and release need the same control, not the same pixel: 65,65 and 66,66 both lie on Ok. The
// click follows the release, and the left press has also moved the focus to Ok.
TEST_F(InputTest, ALeftPressAndReleaseOnTheSameControlClicksIt)
{
    Form.InputMouseDown(TMouseButton::mbLeft, 0, 65, 65);
    Form.InputMouseUp(TMouseButton::mbLeft, 0, 66, 66);
    EXPECT_EQ(Log, (TLog { "Ok down 5,5", "Ok up 6,6", "Ok click" }));
    EXPECT_EQ(Form.ActiveControl(), Ok);

    Log.clear();
    Form.InputMouseDown(TMouseButton::mbLeft, 0, 65, 65);
    Form.InputMouseUp(TMouseButton::mbLeft, 0, 300, 200); // released elsewhere: the button still hears it
    // Ok's corner lies at 60,60 on the form, so 300,200 becomes 240,140 in its own pixels. That is
    // outside its 30 by 20, so the release is heard but no click follows.
    EXPECT_EQ(Log, (TLog { "Ok down 5,5", "Ok up 240,140" }));
}

TEST_F(InputTest, ADisabledControlSwallowsTheMouse)
{
    // The press must not fall through to the panel or the form behind the disabled button. In the
    // second half Cancel itself is enabled, and its disabled parent is enough to silence it. The
    // log is not cleared between the two, so one check covers both.
    Ok->SetEnabled(false);
    Form.InputMouseDown(TMouseButton::mbLeft, 0, 65, 65);
    Form.InputMouseUp(TMouseButton::mbLeft, 0, 65, 65);
    Panel->SetEnabled(false);
    Form.InputMouseDown(TMouseButton::mbLeft, 0, 115, 65); // Cancel, inside the disabled panel
    EXPECT_TRUE(Log.empty());
}

TEST_F(InputTest, KeyPreviewLetsTheFormSeeTheKeyBeforeEscapeClicksCancel)
{
    Form.SetKeyPreview(true);
    Form.SetActiveControl(Text);
    // Captured by reference, so each round chooses what the handler leaves in the key: 27 lets it
    // pass on, 0 marks it as used up and Cancel is not clicked.
    std::uint16_t replace = 27;
    Form.OnKeyDown = [&](TObject&, std::uint16_t& key, TShiftState) {
        Log.push_back("Form key " + std::to_string(key));
        key = replace;
    };
    Form.InputKeyDown(27, 0);
    EXPECT_EQ(Log, (TLog { "Form key 27", "Cancel click" }));

    Log.clear();
    replace = 0; // the form's handler takes the key
    Form.InputKeyDown(27, 0);
    EXPECT_EQ(Log, (TLog { "Form key 27" }));

    Log.clear();
    Form.SetKeyPreview(false); // without preview the focused control has the key alone
    Form.InputKeyDown(27, 0);
    EXPECT_EQ(Log, (TLog { "Cancel click" }));
}

TEST_F(InputTest, EnterClicksOnlyTheFocusedButtonOrTheDefaultOne)
{
    // No button is the default yet, so with the check box focused the key finds nothing to click.
    // This round has to come before SetDefault. Ok then shows that a focused button needs no
    // default mark, and Text that the default button answers when another control has the focus.
    Form.SetActiveControl(Box);
    Form.InputKeyDown(13, 0);
    EXPECT_TRUE(Log.empty());

    Form.SetActiveControl(Ok);
    Form.InputKeyDown(13, 0);
    EXPECT_EQ(Log, (TLog { "Ok click" }));

    Log.clear();
    Cancel->SetDefault(true);
    Form.SetActiveControl(Text);
    Form.InputKeyDown(13, 0);
    EXPECT_EQ(Log, (TLog { "Cancel click" }));
}

TEST_F(InputTest, FocusStartsAtTheFirstTabStopAndTabWalksTheTabOrder)
{
    // Takes tab order 1 out of the walk, leaving Box, Ok, Cancel. Four steps from Box give Ok,
    // Cancel, Box, Ok, which includes the wrap at the end; going back from Ok skips Text again and
    // lands on Box.
    Text->SetEnabled(false);
    Form.ShowForm();
    EXPECT_EQ(Form.ActiveControl(), Box);
    std::vector<TWinControl*> visited;
    for (int i = 0; i < 4; ++i) {
        Form.InputKeyDown(9, 0);
        visited.push_back(Form.ActiveControl());
    }
    EXPECT_EQ(visited, (std::vector<TWinControl*> { Ok, Cancel, Box, Ok }));
    Form.InputKeyDown(9, ssShift);
    EXPECT_EQ(Form.ActiveControl(), Box);

    Form.InputKeyDown(32, 0);
    EXPECT_TRUE(Box->Checked());
    EXPECT_EQ(Log, (TLog { "Box click" }));
}

TEST_F(InputTest, TypedCharactersGoIntoTheFocusedEdit)
{
    Text->SetText("TARVE");
    Form.SetActiveControl(Text);
    // The text goes to TARVEx, back to TARVE, then to TARVEX, and the carriage return adds
    // nothing. Typing thus has to start at the end of the text that was set.
    for (char c : { 'x', '\b', 'X', '\r' })
        Form.InputKeyPress(c);
    EXPECT_EQ(Text->Text(), "TARVEX");
}

TEST_F(InputTest, FocusAndMouseLetGoOfAControlThatIsFreed)
{
    // Ok now has both the focus and the pressed mouse. It belongs to the form, not to the panel,
    // so deleting the panel removes Ok's place on the form, and both links to it have to be
    // dropped.
    Form.SetActiveControl(Ok);
    Form.InputMouseDown(TMouseButton::mbLeft, 0, 65, 65);
    delete Panel; // takes Ok out of the tree with it
    EXPECT_EQ(Form.ActiveControl(), nullptr);
    Log.clear();
    Form.InputMouseUp(TMouseButton::mbLeft, 0, 65, 65); // nothing holds the mouse now, and nothing is clicked
    EXPECT_EQ(Log, (TLog { "Form up 65,65" }));
}

TEST(FormScaleTest, ScaleByShrinksEveryChildAndItsFontButNotTheFormItself)
{
    TFakeFormHost host;
    TForm form(nullptr, host, nullptr);
    form.SetBounds(0, 0, 466, 404);
    form.FontForUpdate().Size = 8;
    auto* image = MakeOwned<TImage>(&form);
    image->SetParent(&form);
    image->SetBounds(0, 0, 30, 30);
    auto* panel = MakeOwned<TPanel>(&form);
    panel->SetParent(&form);
    panel->SetBounds(56, 8, 390, 337);
    panel->FontForUpdate().Size = 10;
    auto* label = MakeOwned<TLabel>(&form);
    label->SetParent(panel);
    label->SetBounds(16, 22, 22, 13);
    auto* button = MakeOwned<TButton>(&form);
    button->SetParent(panel);
    button->FontForUpdate() = TFont { "Arial", {}, 20, clBlack };

    // The factor is the first number over the second. Halves go up here: the panel's height 337
    // gives 168.5 and becomes 169, and the label's 13 gives 6.5 and becomes 7.
    form.ScaleBy(233, 466); // one half
    EXPECT_EQ(form.Width(), 466);
    EXPECT_EQ(form.Font().Size, 8);
    EXPECT_EQ(image->BoundsRect(), Rect(0, 0, 15, 15));
    EXPECT_EQ(image->Font().Size, 4); // its own copy of the form's font
    EXPECT_EQ(panel->BoundsRect(), Rect(28, 4, 28 + 195, 4 + 169));
    EXPECT_EQ(panel->Font().Size, 5);
    EXPECT_EQ(label->BoundsRect(), Rect(8, 11, 8 + 11, 11 + 7));
    // The label still follows the panel's font, so it must end at the panel's 5. Scaling it once
    // more on its own account would make it smaller than its parent's.
    EXPECT_TRUE(label->ParentFont());
    EXPECT_EQ(label->Font().Size, 5);
    EXPECT_EQ(button->Font().Size, 10);
}

} // namespace
} // namespace Tarvex
