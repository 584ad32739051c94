// What Form1's layout gives that no behaviour of the headless backend
// shows, but a user of a real window sees.

#include "AppTestSupport.h"

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"

namespace Tarvex::Testing {
namespace {

class Form1ResourceTest : public FormFixture { };

TEST_F(Form1ResourceTest, TheWindowHasItsTitleBlackBackgroundAndSeesKeysFirst)
{
    // Password change leaves the window as its resource made it.
    TForm1& form = MakeForm({ "/a" });
    EXPECT_EQ(form.Caption(), "Tarvex 3.0.1 - Configuration");
    EXPECT_EQ(form.Color(), clBlack);
    EXPECT_TRUE(form.KeyPreview());
    EXPECT_EQ(form.Font().Name, "MS Sans Serif");
    EXPECT_EQ(form.Font().Size, 8);
    EXPECT_EQ(Part<TImage>("Image1").BoundsRect(), Rect(0, 0, 30, 30));
}

TEST_F(Form1ResourceTest, ThePanelsFontsAndTheLinkLookAsDesigned)
{
    MakeForm({ "/c" });
    const TFont& panelFont = Part<TPanel>("Panel2").Font();
    EXPECT_EQ(panelFont.Name, "Tahoma");
    EXPECT_EQ(panelFont.Size, 8);
    EXPECT_EQ(Part<TLabel>("LabelFont").Font().Name, "Tahoma") << "controls take the panel's font";

    auto& cancel = Part<TButton>("butCancel");
    EXPECT_TRUE(cancel.Cancel());
    EXPECT_EQ(cancel.Font().Name, "Arial");
    EXPECT_FALSE(Part<TButton>("Button1").Default());

    auto& link = Part<TLabel>("Label13");
    EXPECT_EQ(link.Caption(), "https://tarvex.example/Downloads");
    EXPECT_EQ(link.Font().Color, TColor { 0x0000FF });
    EXPECT_TRUE(link.Font().Style.Contains(TFontStyle::fsUnderline));
    EXPECT_EQ(link.Cursor(), TCursor::crHandPoint);
    EXPECT_EQ(Part<TLabel>("Label20").Alignment(), TAlignment::taRightJustify);
    EXPECT_EQ(Part<TWinControl>("CheckBoxA7").Caption(), "");
}

} // namespace
} // namespace Tarvex::Testing
