/*
 * Reads form resources from text into live components and checks ownership, parents, references,
 * events, properties and error messages. ReadFormResource gets a table of class factories and a
 * table of handlers; it creates the components in text order, fills in references between them
 * once they exist, and only then calls Loaded, with the root last. Small logging subclasses write
 * to one shared log, from which the tests read that order back. Classes and handlers must be
 * registered before a read, since a name missing from either table ends it with an error.
 */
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
#include "platform/ui/resource/ResourceValues.h"
#include "ui/FakeFormHost.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Tarvex {
namespace {

using TLog = std::vector<std::string>;

// A non-visual component with a reference to another component, as the
// screen-saver host has; it notes what it saw when Loaded came.
class TRecorder final : public TComponent {
public:
    TRecorder(TComponent* owner, TLog& log)
        : TComponent(owner)
        , m_log(log)
    {
    }

    // Returns true for the property it takes itself; other properties go to the base class, whose
    // answer is passed on.
    bool ReadProperty(const TResourceProperty& property, TReaderContext& context) override
    {
        if (!PropertyIs(property, "Target"))
            return TComponent::ReadProperty(property, context);
        // The named component may stand further down the text, so it can't be looked up yet. The
        // reader keeps this callback, which holds a pointer to the recorder, and runs it before
        // Loaded.
        context.AddFixup(IdentifierValue(property), [this](TComponent* target) { Target = target; });
        return true;
    }
    void Loaded() override
    {
        TComponent::Loaded();
        // Records the target as it is at this moment, so a reference filled in too late would show
        // in the log as "none".
        m_log.push_back(Name() + (Target ? " -> " + Target->Name() : " -> none"));
    }

    TComponent* Target { nullptr };

private:
    TLog& m_log;
};

// This panel and the form below log their names from Loaded, to show where a container and the
// root fall in the sequence.
class TLoggedPanel final : public TPanel {
public:
    TLoggedPanel(TComponent* owner, TLog& log)
        : TPanel(owner)
        , m_log(log)
    {
    }
    void Loaded() override
    {
        TPanel::Loaded();
        m_log.push_back(Name());
    }

private:
    TLog& m_log;
};

class TLoggedForm final : public TForm {
public:
    TLoggedForm(TFormHost& host, TLog& log)
        : TForm(nullptr, host, nullptr)
        , m_log(log)
    {
    }
    void Loaded() override
    {
        TForm::Loaded();
        m_log.push_back(Name());
    }

private:
    TLog& m_log;
};

// Offers the logging classes beside the standard ones and a form ready to read into. The factories
// and the click handler hold a pointer to the fixture, so they are usable only while it lives.
struct ReaderTest : ::testing::Test {
    ReaderTest()
    {
        Classes.Register("TRecorder", [this](TComponent* owner) { return MakeOwned<TRecorder>(owner, Log); });
        Classes.Register("TLoggedPanel", [this](TComponent* owner) { return MakeOwned<TLoggedPanel>(owner, Log); });
        Handlers.Add("Button1Click", TNotifyEvent([this](TObject& sender) {
            Log.push_back("click " + dynamic_cast<TComponent&>(sender).Name());
        }));
        // Its signature does not fit OnClick, so the error test can bind a known name to the wrong
        // kind of event.
        Handlers.Add("FormMouseDown", TMouseEvent([](TObject&, TMouseButton, TShiftState, int, int) {}));
    }

    void Read(std::string_view text) { ReadFormResource(Form, text, Handlers, Classes); }

    template <typename T> T& Get(std::string_view name)
    {
        // A dynamic_cast of null gives null, so a missing name and a wrong class both end in the
        // exception below, not in a null dereference.
        auto* component = dynamic_cast<T*>(Form.FindComponent(name));
        if (!component)
            throw std::runtime_error("no " + std::string(name) + " of that class");
        return *component;
    }

    // Each on a form of its own: a failed read leaves its form half made.
    std::string ErrorOf(std::string_view text)
    {
        // Only EResourceError is turned into text; an exception of another type passes through and
        // fails the test.
        try {
            TLoggedForm fresh(Host, Log);
            ReadFormResource(fresh, text, Handlers, Classes);
        } catch (const EResourceError& error) {
            return error.what();
        }
        return "no error";
    }

    // Host and Log stand before Form because it is built from them. Members are destroyed in
    // reverse order, so the log that Form refers to outlives it.
    TFakeFormHost Host;
    TLog Log;
    TLoggedForm Form { Host, Log };
    TComponentClasses Classes = TComponentClasses::Standard();
    THandlerTable Handlers;
};

// Watcher refers forward to a component not yet created, and Inner refers back to the root that
// encloses it. Inner also puts a non-visual component inside a control.
constexpr std::string_view Layout = R"(object Form1: TLoggedForm
  Width = 200
  object Watcher: TRecorder
    Target = Panel9
  end
  object Panel2: TLoggedPanel
    object GroupBox1: TGroupBox
      object Button1: TButton
        OnClick = Button1Click
      end
      object Inner: TRecorder
        Target = Form1
      end
      object Label1: TLabel
      end
    end
  end
  object Panel9: TLoggedPanel
  end
end
)";

TEST_F(ReaderTest, EveryComponentBelongsToTheRootAndSitsInItsEnclosingControl)
{
    Read(Layout);
    EXPECT_EQ(Form.Name(), "Form1");
    // Text order, with a container ahead of what is nested in it. The root is the owner and so is
    // not in its own list.
    const std::vector<std::string> created { "Watcher", "Panel2", "GroupBox1", "Button1", "Inner", "Label1", "Panel9" };
    ASSERT_EQ(Form.ComponentCount(), static_cast<int>(created.size()));
    for (int i = 0; i < Form.ComponentCount(); ++i) {
        EXPECT_EQ(Form.Components(i)->Name(), created[static_cast<std::size_t>(i)]);
        EXPECT_EQ(Form.Components(i)->Owner(), &Form);
        EXPECT_FALSE(Form.Components(i)->Loading());
    }
    EXPECT_FALSE(Form.Loading());

    EXPECT_EQ(Get<TPanel>("Panel2").Parent(), &Form);
    EXPECT_EQ(Get<TGroupBox>("GroupBox1").Parent(), &Get<TPanel>("Panel2"));
    EXPECT_EQ(Get<TButton>("Button1").Parent(), &Get<TGroupBox>("GroupBox1"));
    EXPECT_EQ(Get<TLabel>("Label1").Parent(), &Get<TGroupBox>("GroupBox1"));
    EXPECT_EQ(Form.ControlCount(), 2); // Panel2 and Panel9; the recorders are not controls
    // Button1 and Label1 count; Inner is nested there too, but it is no control and is held only
    // by its owner.
    EXPECT_EQ(Get<TGroupBox>("GroupBox1").ControlCount(), 2);
}

TEST_F(ReaderTest, ReferencesAreResolvedBeforeAnyLoadedAndLoadedRunsInCreationOrderThenRoot)
{
    Read(Layout);
    // Watcher names Panel9, which comes later in the text.
    EXPECT_EQ(Get<TRecorder>("Watcher").Target, &Get<TPanel>("Panel9"));
    EXPECT_EQ(Get<TRecorder>("Inner").Target, &Form);
    // GroupBox1, Button1 and Label1 are absent because their classes don't log. Panel2 comes
    // before Inner, which it encloses, as it was created first.
    EXPECT_EQ(Log, (TLog { "Watcher -> Panel9", "Panel2", "Inner -> Form1", "Panel9", "Form1" }));
}

TEST_F(ReaderTest, EventsAreBoundByHandlerName)
{
    Read(Layout);
    Get<TButton>("Button1").Click();
    EXPECT_EQ(Log.back(), "click Button1");
}

TEST_F(ReaderTest, AReferenceToNothingResolvesToNull)
{
    // An unknown component name is no error, unlike an unknown handler or class: the read
    // completes and the reference stays null.
    Read("object Form1: TLoggedForm\n  object Watcher: TRecorder\n    Target = Missing\n  end\nend\n");
    EXPECT_EQ(Get<TRecorder>("Watcher").Target, nullptr);
}

TEST_F(ReaderTest, ErrorsNameTheLineAndTheCulprit)
{
    EXPECT_EQ(ErrorOf("object Form1: TLoggedForm\n  object B: TButton\n    OnClick = Nope\n  end\nend"),
        "line 3: Invalid event handler 'Nope'");
    // The handler exists but takes other arguments, and the message is the same as for an unknown
    // name.
    EXPECT_EQ(ErrorOf("object Form1: TLoggedForm\n  object B: TButton\n    OnClick = FormMouseDown\n  end\nend"),
        "line 3: Invalid event handler 'FormMouseDown'");
    EXPECT_EQ(ErrorOf("object Form1: TLoggedForm\n\n  object S: TScrollBox\n  end\nend"),
        "line 3: Class TScrollBox not found");
    EXPECT_EQ(ErrorOf("object Form1: TLoggedForm\n  object L: TLabel\n    Checked = True\n  end\nend"),
        "line 3: Property Checked does not exist in L: TLabel");
    EXPECT_EQ(ErrorOf("object Form1: TLoggedForm\n  Left = 'far'\nend"), "line 2: Invalid value for property 'Left'");
    // P and p differ only in case and still clash; the line given is that of the second object.
    EXPECT_EQ(ErrorOf("object Form1: TLoggedForm\n  object P: TPanel\n  end\n  object p: TPanel\n  end\nend"),
        "line 4: A component named p already exists");
}

TEST_F(ReaderTest, StandardPropertiesReachTheControls)
{
    int changes = 0;
    // Must be added before Read, which looks the handler up by name.
    Handlers.Add("SizeChange", TNotifyEvent([&changes](TObject&) { ++changes; }));
    Read(R"(object Form1: TLoggedForm
  Font.Name = 'MS Sans Serif'
  Font.Height = -11
  object Panel2: TPanel
    BevelOuter = bvNone
    Color = $000000FF
    Font.Color = clWindowText
    Font.Height = -16
    Font.Name = 'Tahoma'
    Font.Style = [fsBold, fsItalic]
    ParentFont = False
    object Label13: TLabel
      Alignment = taRightJustify
      WordWrap = True
      Cursor = crHandPoint
      Font.Color = clBlue
      Font.Style = [fsUnderline]
    end
    object Label14: TLabel
      Caption = 'plain'
    end
    object butCancel: TButton
      Cancel = True
      ModalResult = 2
      TabOrder = 4
    end
    object CheckBoxA7: TCheckBox
      Checked = True
      Enabled = False
    end
    object TextCustom: TEdit
      Text = 'TARVEX'
    end
    object ComboBoxFonts: TComboBox
      Style = csDropDownList
      Text = 'Courier New'
      Items.Strings = (
        'Arial'
        'Courier New')
    end
    object TrackBarSize: TTrackBar
      Position = 15
      OnChange = SizeChange
      Max = 20
      TickMarks = tmTopLeft
    end
  end
end
)");
    // 11 pixels at 96 dpi are 8.25 points, rounded to 8; the panel's 16 pixels are exactly 12.
    EXPECT_EQ(Form.Font().Size, 8);
    auto& panel = Get<TPanel>("Panel2");
    EXPECT_EQ(panel.BevelOuter(), TBevelCut::bvNone);
    EXPECT_EQ(panel.Color(), 0xFF0000u); // stored blue-green-red
    EXPECT_EQ(panel.Font().Name, "Tahoma");
    EXPECT_EQ(panel.Font().Size, 12);
    EXPECT_EQ(panel.Font().Style, TFontStyles(TFontStyle::fsBold) | TFontStyle::fsItalic);

    auto& link = Get<TLabel>("Label13");
    EXPECT_EQ(link.Alignment(), TAlignment::taRightJustify);
    EXPECT_TRUE(link.WordWrap());
    EXPECT_EQ(link.Cursor(), TCursor::crHandPoint);
    // The text has no ParentFont line for this label: setting a part of its font was enough to
    // detach it.
    EXPECT_FALSE(link.ParentFont());
    EXPECT_EQ(link.Font().Name, "Tahoma"); // its own font started as the panel's
    EXPECT_EQ(link.Font().Color, 0x0000FFu);
    // The set replaces the bold and italic taken over from the panel; it does not add to them.
    EXPECT_EQ(link.Font().Style, TFontStyles(TFontStyle::fsUnderline));
    EXPECT_TRUE(Get<TLabel>("Label14").ParentFont());
    // Compares addresses: a label that follows its parent returns the parent's own font object,
    // not an equal copy.
    EXPECT_EQ(&Get<TLabel>("Label14").Font(), &panel.Font());

    EXPECT_TRUE(Get<TButton>("butCancel").Cancel());
    EXPECT_EQ(Get<TButton>("butCancel").TabOrder(), 4);
    EXPECT_TRUE(Get<TCheckBox>("CheckBoxA7").Checked());
    EXPECT_FALSE(Get<TCheckBox>("CheckBoxA7").Enabled());
    EXPECT_EQ(Get<TEdit>("TextCustom").Text(), "TARVEX");
    // The text came before the items; it still selects its item.
    EXPECT_EQ(Get<TComboBox>("ComboBoxFonts").ItemIndex(), 1);
    EXPECT_EQ(Get<TComboBox>("ComboBoxFonts").Text(), "Courier New");
    // Position came before a Max that allows it; nothing fired while reading.
    EXPECT_EQ(Get<TTrackBar>("TrackBarSize").Position(), 15);
    EXPECT_EQ(Get<TTrackBar>("TrackBarSize").TickMarks(), TTickMark::tmTopLeft);
    EXPECT_EQ(changes, 0);
    // Shows that the handler was bound all along, so the zero above means silence during the read
    // and not a missing event.
    Get<TTrackBar>("TrackBarSize").SetPosition(3);
    EXPECT_EQ(changes, 1);
}

TEST_F(ReaderTest, TheRootFormReadsItsOwnProperties)
{
    bool asked = false;
    Handlers.Add("FormCloseQuery", TCloseQueryEvent([&asked](TObject&, bool&) { asked = true; }));
    Read(R"(object Form1: TLoggedForm
  BorderStyle = bsDialog
  ClientWidth = 390
  ClientHeight = 337
  Color = -16777201
  KeyPreview = True
  Position = poScreenCenter
  OldCreateOrder = False
  PixelsPerInch = 96
  OnCloseQuery = FormCloseQuery
end
)");
    EXPECT_EQ(Form.BorderStyle(), TFormBorderStyle::bsDialog);
    // The text gives client sizes, and the frame is added: 390 + 6 = 396 and 337 + 29 = 366.
    // Resource and host are both at 96 dpi, so nothing is scaled.
    EXPECT_EQ(Form.Width(), 396); // the dialog frame is 6 x 29 on this host
    EXPECT_EQ(Form.Height(), 366);
    EXPECT_EQ(Form.Color(), 0xF0F0F0u); // the system's button face, stored by number
    EXPECT_TRUE(Form.KeyPreview());
    EXPECT_EQ(Form.Position(), TPosition::poScreenCenter);
    EXPECT_FALSE(Form.Visible());
    Form.Close();
    EXPECT_TRUE(asked);
}

} // namespace
} // namespace Tarvex
