#include "app/Unit1.h"

#include "app/ComponentLookup.h"
#include "app/Form1Resource.h"
#include "host/ScreenSaver.h"
#include "platform/core/Random.h"
#include "platform/ui/Application.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Edit.h"
#include "platform/ui/FormHost.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/Label.h"
#include "platform/ui/Platform.h"
#include "platform/ui/TrackBar.h"
#include "platform/ui/resource/FormResource.h"

#include <utility>

namespace Tarvex {

namespace {

TPlatform& PlatformOf(TComponent* owner)
{
    auto* application = dynamic_cast<TApplication*>(owner);
    if (!application)
        throw Exception("Form1 must be made by the application");
    return application->Platform();
}

// An event of the given type that calls a handler of the form.
template <typename Event, typename... Args> Event Bind(TForm1* form, void (TForm1::*handler)(Args...))
{
    return [form, handler](Args... args) { (form->*handler)(std::forward<Args>(args)...); };
}

THandlerTable HandlersOf(TForm1* form)
{
    THandlerTable handlers;
    handlers.Add("FormCreate", Bind<TNotifyEvent>(form, &TForm1::FormCreate));
    handlers.Add("FormShow", Bind<TNotifyEvent>(form, &TForm1::FormShow));
    handlers.Add("FormMouseMove", Bind<TMouseMoveEvent>(form, &TForm1::FormMouseMove));
    handlers.Add("FormKeyDown", Bind<TKeyEvent>(form, &TForm1::FormKeyDown));
    handlers.Add("FormKeyPress", Bind<TKeyPressEvent>(form, &TForm1::FormKeyPress));
    handlers.Add("FormCloseQuery", Bind<TCloseQueryEvent>(form, &TForm1::FormCloseQuery));
    handlers.Add("FormClose", Bind<TCloseEvent>(form, &TForm1::FormClose));
    handlers.Add("Image1MouseDown", Bind<TMouseEvent>(form, &TForm1::Image1MouseDown));
    handlers.Add("Image1MouseUp", Bind<TMouseEvent>(form, &TForm1::Image1MouseUp));
    handlers.Add("TrackBarSizeChange", Bind<TNotifyEvent>(form, &TForm1::TrackBarSizeChange));
    handlers.Add("CheckBoxA7Click", Bind<TNotifyEvent>(form, &TForm1::CheckBoxA7Click));
    handlers.Add("Button1Click", Bind<TNotifyEvent>(form, &TForm1::Button1Click));
    handlers.Add("butCancelClick", Bind<TNotifyEvent>(form, &TForm1::butCancelClick));
    handlers.Add("Label13Click", Bind<TNotifyEvent>(form, &TForm1::Label13Click));
    return handlers;
}

TComponentClasses Form1Classes()
{
    TComponentClasses classes = TComponentClasses::Standard();
    TScreenSaver::Register(classes);
    return classes;
}

} // namespace

TForm1::TForm1(TComponent* owner)
    : TForm(owner, PlatformOf(owner).FormHost(), &PlatformOf(owner).Glyphs())
    , m_platform(PlatformOf(owner))
{
    ReadFormResource(*this, Form1Resource(), HandlersOf(this), Form1Classes());
    FindComponents();
}

// The engine's worker hands frames that draw on this form; it is stopped
// and joined before any part of the form goes.
TForm1::~TForm1() { MoveTimer1.reset(); }

void TForm1::FindComponents()
{
    ScreenSaver1 = &FindTyped<TScreenSaver>(*this, "ScreenSaver1");
    TrackBarPriority = &FindTyped<TTrackBar>(*this, "TrackBarPriority");
    CheckBoxProcIdle = &FindTyped<TCheckBox>(*this, "CheckBoxProcIdle");
    TrackBarDensity = &FindTyped<TTrackBar>(*this, "TrackBarDensity");
    TrackBarScroll = &FindTyped<TTrackBar>(*this, "TrackBarScroll");
    TrackBarTracers = &FindTyped<TTrackBar>(*this, "TrackBarTracers");
    TrackBarErasers = &FindTyped<TTrackBar>(*this, "TrackBarErasers");
    TrackBarShocks = &FindTyped<TTrackBar>(*this, "TrackBarShocks");
    ComboBoxFonts = &FindTyped<TComboBox>(*this, "ComboBoxFonts");
    CheckBoxBold = &FindTyped<TCheckBox>(*this, "CheckBoxBold");
    CheckBoxMirror = &FindTyped<TCheckBox>(*this, "CheckBoxMirror");
    CheckBoxFlash = &FindTyped<TCheckBox>(*this, "CheckBoxFlash");
    TrackBarSize = &FindTyped<TTrackBar>(*this, "TrackBarSize");
    LabelFontSize = &FindTyped<TLabel>(*this, "LabelFontSize");
    CheckBoxA1 = &FindTyped<TCheckBox>(*this, "CheckBoxA1");
    CheckBoxA2 = &FindTyped<TCheckBox>(*this, "CheckBoxA2");
    CheckBoxA3 = &FindTyped<TCheckBox>(*this, "CheckBoxA3");
    CheckBoxA4 = &FindTyped<TCheckBox>(*this, "CheckBoxA4");
    CheckBoxA5 = &FindTyped<TCheckBox>(*this, "CheckBoxA5");
    CheckBoxA6 = &FindTyped<TCheckBox>(*this, "CheckBoxA6");
    CheckBoxA7 = &FindTyped<TCheckBox>(*this, "CheckBoxA7");
    TextCustom = &FindTyped<TEdit>(*this, "TextCustom");
    TrackBarOften = &FindTyped<TTrackBar>(*this, "TrackBarOften");
    TrackBarSubtle = &FindTyped<TTrackBar>(*this, "TrackBarSubtle");
    Label4 = &FindTyped<TLabel>(*this, "Label4");
    Label5 = &FindTyped<TLabel>(*this, "Label5");
    Label6 = &FindTyped<TLabel>(*this, "Label6");
    Label18 = &FindTyped<TLabel>(*this, "Label18");
    Label13 = &FindTyped<TLabel>(*this, "Label13");
}

void TForm1::FormCreate(TObject&)
{
    m_platform.Random().Randomize();
    LoadSettings();
}

// The engine runs in every mode, behind the panel too; it resets the mouse
// travel as it is made.
void TForm1::FormShow(TObject&)
{
    MoveTimer1 = std::make_unique<MoveTimer>(m_platform, *this, MouseTravel);
    MoveTimer1->Resume();
}

TGridCover TForm1::GridCover() const
{
    return m_platform.FormHost().FollowsParentSize() ? TGridCover::gcWindow : TGridCover::gcScreen;
}

bool TForm1::CellsFollowDensity() const
{
    return ScreenSaver1->ModeLetter() != "P" || m_platform.FormHost().FollowsParentSize();
}

void TForm1::FormMouseMove(TObject&, TShiftState, int, int)
{
    if (!MoveTimer1)
        return;
    if (MouseTravel.Step(MoveTimer1->Speed))
        Close();
}

void TForm1::FormKeyDown(TObject&, std::uint16_t& key, TShiftState)
{
    if (key == vkEscape || !ScreenSaver1->ConfigurationBox())
        Close();
}

void TForm1::FormKeyPress(TObject&, char&)
{
    if (!ScreenSaver1->ConfigurationBox())
        Close();
}

void TForm1::FormCloseQuery(TObject&, bool& canClose) { canClose = ScreenSaver1->VerifyPassword(); }

// Stops the engine without waiting for its worker: the worker may be
// waiting for this very thread to run a frame. The engine is joined when
// the form is freed.
void TForm1::FormClose(TObject&, TCloseAction&)
{
    if (MoveTimer1)
        MoveTimer1->Stop();
}

void TForm1::Image1MouseDown(TObject&, TMouseButton, TShiftState, int, int) { Close(); }

void TForm1::Image1MouseUp(TObject&, TMouseButton, TShiftState, int, int) { Close(); }

} // namespace Tarvex
