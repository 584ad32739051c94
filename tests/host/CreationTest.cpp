/*
 * Checks how the component comes into being: made in code, at design time and at run time, and
 * read from a form resource. At design time the owner must be a form that has no such component
 * yet, while at run time it is not checked. The resource tests register the component's class
 * beside the standard ones, read a text and then look the components up by name. A wrong panel
 * reference is repaired quietly, whereas a value of the wrong kind raises an error.
 */
#include "HostRig.h"

#include "platform/ui/Label.h"
#include "platform/ui/resource/FormResource.h"

#include <gtest/gtest.h>

namespace Tarvex::Testing {
namespace {

// Runs the callback and returns the text of the exception it raises. The fallback text makes a
// missing exception show up as a failed comparison, and an exception of an unrelated type passes
// through and fails the test.
std::string MessageOf(const std::function<void()>& create)
{
    try {
        create();
    } catch (const Exception& error) {
        return error.what();
    }
    return "(nothing raised)";
}

// The order of the members matters: the platform is built from the store and the random source,
// and the application from the platform. They are destroyed in reverse, so nothing outlives what
// it was built on.
class Creation : public ::testing::Test {
protected:
    TCountingStore registry;
    TSeededRandom random { 1 };
    THeadlessPlatform platform { registry, random };
    TApplication application { platform, {} };
};

TEST_F(Creation, InDesignModeASecondComponentOnAFormIsRefusedAndLeavesNoTrace)
{
    auto* form = MakeOwned<TForm>(&application, platform.FormHost(), &platform.Glyphs());
    // Must come before the component is made, since the component takes its design state from its
    // owner and the check happens during creation.
    form->SetDesigning(true);
    auto* first = MakeOwned<TScreenSaver>(form);
    EXPECT_TRUE(first->Designing());
    EXPECT_THROW(MakeOwned<TScreenSaver>(form), TDuplicateComponent);
    EXPECT_EQ(MessageOf([form] { MakeOwned<TScreenSaver>(form); }),
        "Why would you want more than 1 TScreenSaver component on a Form?");
    // Two attempts were refused above, one for the type and one for the text. The count of one
    // shows that neither left a half-made component in the form's list.
    ASSERT_EQ(form->ComponentCount(), 1);
    EXPECT_EQ(form->Components(0), first);
}

TEST_F(Creation, InDesignModeAnOwnerThatIsNoFormIsRefused)
{
    // Lives on the stack, so it goes at the end of the test, before the fixture's application that
    // owns it.
    TComponent owner(&application);
    owner.SetDesigning(true);
    EXPECT_THROW(MakeOwned<TScreenSaver>(&owner), TFormNotOwner);
    EXPECT_EQ(MessageOf([&owner] { MakeOwned<TScreenSaver>(&owner); }),
        "The TScreenSaver Component does not appear to be on a TForm. What are you trying to do?");
    EXPECT_EQ(owner.ComponentCount(), 0);
}

TEST_F(Creation, AtRunTimeTheOwnerIsNotChecked)
{
    TComponent owner(&application);
    EXPECT_NO_THROW(MakeOwned<TScreenSaver>(&owner));
    // The same two steps that design mode refuses, on a form not set to designing: both components
    // are made and both are counted.
    auto* form = MakeOwned<TForm>(&application, platform.FormHost(), &platform.Glyphs());
    MakeOwned<TScreenSaver>(form);
    EXPECT_NO_THROW(MakeOwned<TScreenSaver>(form));
    EXPECT_EQ(form->ComponentCount(), 2);
}

TEST_F(Creation, StartsWithEveryPropertyAtItsDeclaredDefault)
{
    // Without an owner the component belongs to this scope, and no form or resource can have
    // changed a property first.
    TScreenSaver saver(nullptr);
    const bool flags[] = { saver.AutoEnable(), saver.AutoMaximize(), saver.AutoBorderLess(), saver.AutoOnTop(),
        saver.AutoStayActive(), saver.AutoMouseHide(), saver.AutoPanelHide(), saver.PreviewWindow(),
        saver.MainScreenSaver(), saver.ConfigurationBox(), saver.SystemKeysDisabled(), saver.PasswordSetting(),
        saver.PasswordChecking() };
    EXPECT_TRUE(std::ranges::all_of(flags, [](bool flag) { return flag; }));
    EXPECT_EQ(saver.ConfigurationBoxStyle(), cbsMessageDlg);
    EXPECT_EQ(saver.ConfigurationBoxPanel(), nullptr);
    EXPECT_FALSE(saver.ConfigurationBoxMessage().empty());
    EXPECT_EQ(saver.ConfigurationBoxMessage().find('\n'), std::string::npos);
}

// The resource reader makes the component by its class name, reads every
// stored property and binds the events by handler name; the panel may be
// named before it is made.
TEST_F(Creation, ReadsItsPropertiesFromAFormResource)
{
    auto* form = MakeOwned<TForm>(&application, platform.FormHost(), &platform.Glyphs());
    int previews = 0;
    THandlerTable handlers;
    // The name has to match the one in the resource text, as that is how the event finds its
    // handler. The counter is captured by reference, so the test sees the call.
    handlers.Add("SaverPreview", TNotifyEvent([&previews](TObject&) { ++previews; }));
    TComponentClasses classes = TComponentClasses::Standard();
    TScreenSaver::Register(classes);
    ReadFormResource(*form, R"(object Form1: TForm
  Width = 466
  object ScreenSaver1: TScreenSaver
    AutoEnable = False
    AutoStayActive = False
    ConfigurationBoxStyle = cbsPanel
    ConfigurationBoxPanel = Panel2
    ConfigurationBoxMessage = 'One line.'
    PasswordSetting = False
    PasswordChecking = False
    OnPreviewActive = SaverPreview
  end
  object Panel2: TPanel
    Width = 390
  end
end
)",
        handlers, classes);
    auto* saver = dynamic_cast<TScreenSaver*>(form->FindComponent("ScreenSaver1"));
    auto* panel = dynamic_cast<TPanel*>(form->FindComponent("Panel2"));
    // Stops the test here when the component was not made, because the lines below use the
    // pointer.
    ASSERT_NE(saver, nullptr);
    EXPECT_FALSE(saver->AutoEnable());
    EXPECT_FALSE(saver->AutoStayActive());
    // Not named in the resource, so it keeps its default of true beside the properties that were
    // read.
    EXPECT_TRUE(saver->AutoOnTop());
    EXPECT_FALSE(saver->PasswordSetting());
    EXPECT_FALSE(saver->PasswordChecking());
    EXPECT_EQ(saver->ConfigurationBoxStyle(), cbsPanel);
    EXPECT_EQ(saver->ConfigurationBoxPanel(), panel);
    EXPECT_FALSE(panel->Visible()); // AutoPanelHide, in Loaded
    EXPECT_EQ(saver->ConfigurationBoxMessage(), "One line.");
    Fire(saver->OnPreviewActive, *saver);
    EXPECT_EQ(previews, 1);
}

TEST_F(Creation, AResourcePanelReferenceToSomethingElseFallsBackToTheMessageBox)
{
    auto* form = MakeOwned<TForm>(&application, platform.FormHost(), &platform.Glyphs());
    TComponentClasses classes = TComponentClasses::Standard();
    TScreenSaver::Register(classes);
    // The label comes first, so the name does resolve, but to a component that is not a panel. The
    // panel style cannot work without one, so the style falls back together with the reference.
    ReadFormResource(*form, R"(object Form1: TForm
  object Label1: TLabel
  end
  object ScreenSaver1: TScreenSaver
    AutoEnable = False
    ConfigurationBoxStyle = cbsPanel
    ConfigurationBoxPanel = Label1
  end
end
)",
        THandlerTable {}, classes);
    auto* saver = dynamic_cast<TScreenSaver*>(form->FindComponent("ScreenSaver1"));
    ASSERT_NE(saver, nullptr);
    EXPECT_EQ(saver->ConfigurationBoxStyle(), cbsMessageDlg);
    EXPECT_EQ(saver->ConfigurationBoxPanel(), nullptr);
}

TEST_F(Creation, AResourceValueOfTheWrongKindIsAnError)
{
    auto* form = MakeOwned<TForm>(&application, platform.FormHost(), &platform.Glyphs());
    TComponentClasses classes = TComponentClasses::Standard();
    TScreenSaver::Register(classes);
    // One case for each way to be wrong: a number where a boolean belongs, a name outside the
    // enumeration, and a handler that the empty table does not hold.
    for (const char* property : { "AutoEnable = 1", "ConfigurationBoxStyle = cbsBalloon", "OnPasswordSet = Missing" }) {
        const std::string text =
            std::string("object Form1: TForm\n  object S: TScreenSaver\n    ") + property + "\n  end\nend\n";
        EXPECT_THROW(ReadFormResource(*form, text, THandlerTable {}, classes), EResourceError) << property;
        // Clears whatever a failed read may have left on the form, so each pass starts with no
        // component called S.
        form->DestroyComponents();
    }
}

} // namespace
} // namespace Tarvex::Testing
