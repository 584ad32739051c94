#include "FakeFormHost.h"

#include "platform/ui/Button.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/Form.h"
#include "platform/ui/Panel.h"
#include "platform/ui/resource/FormResource.h"

#include <gtest/gtest.h>

#include <string>

namespace Tarvex {
namespace {

TRect Rect(int left, int top, int width, int height) { return TRect { left, top, left + width, top + height }; }

// A form as the dialog's resource lays one out at 96 dpi: a panel of its
// own font, and in it a button with a font of its own and a check box that
// follows the panel's.
std::string Resource(const std::string& formLines)
{
    return R"(object Form1: TForm
  Left = 305
  BorderStyle = bsDialog
  ClientWidth = 390
  ClientHeight = 337
  Font.Height = -11
)" + formLines
        + R"(  object Panel2: TPanel
    Left = 56
    Top = 8
    Width = 390
    Height = 337
    Font.Height = -13
    ParentFont = False
    object Button1: TButton
      Left = 300
      Top = 289
      Width = 75
      Height = 25
      Font.Height = -11
      Font.Name = 'Arial'
      ParentFont = False
    end
    object CheckBoxA7: TCheckBox
      Left = 17
      Top = 237
      Width = 153
      Height = 17
    end
  end
  object Button2: TButton
    Left = 5
    Top = 7
    Width = 9
    Height = 3
  end
end
)";
}

class FormDensity : public ::testing::Test {
protected:
    void Read(const std::string& resource, int hostDensity)
    {
        Host.Density = hostDensity;
        ReadFormResource(Form, resource, THandlerTable(), TComponentClasses::Standard());
    }
    template <typename T> T& Get(const char* name) { return dynamic_cast<T&>(*Form.FindComponent(name)); }

    TFakeFormHost Host;
    TForm Form { nullptr, Host, nullptr };
};

// Places, sizes and fonts are scaled once, by the host's density over the
// resource's, each rounded to nearest with halves away from zero; the
// form's client size with them, its frame as the host has it.
TEST_F(FormDensity, AFormLaidOutAt96IsScaledToTheHostsDensityOnceRead)
{
    struct TCase {
        int Density;
        TRect Panel, Ok, Check;
        int ClientWidth, ClientHeight;
        int FormPoints, PanelPoints, OkPoints;
    };
    // Fonts: -11 px is 8 points, -13 px is 10 (9.75 rounded).
    const TCase cases[] = {
        { 96, Rect(56, 8, 390, 337), Rect(300, 289, 75, 25), Rect(17, 237, 153, 17), 390, 337, 8, 10, 8 },
        // 337 x 1.25 = 421.25, 75 x 1.25 = 93.75, 17 x 1.25 = 21.25
        { 120, Rect(70, 10, 488, 421), Rect(375, 361, 94, 31), Rect(21, 296, 191, 21), 488, 421, 10, 13, 10 },
        // 337 x 1.5 = 505.5, 289 x 1.5 = 433.5, 75 x 1.5 = 112.5: halves go up
        { 144, Rect(84, 12, 585, 506), Rect(450, 434, 113, 38), Rect(26, 356, 230, 26), 585, 506, 12, 15, 12 },
        { 192, Rect(112, 16, 780, 674), Rect(600, 578, 150, 50), Rect(34, 474, 306, 34), 780, 674, 16, 20, 16 },
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Density << " dpi");
        TFakeFormHost host;
        host.Density = c.Density;
        TForm form(nullptr, host, nullptr);
        ReadFormResource(form, Resource("  PixelsPerInch = 96\n"), THandlerTable(), TComponentClasses::Standard());
        const auto& panel = dynamic_cast<TPanel&>(*form.FindComponent("Panel2"));
        const auto& ok = dynamic_cast<TButton&>(*form.FindComponent("Button1"));
        const auto& check = dynamic_cast<TCheckBox&>(*form.FindComponent("CheckBoxA7"));
        EXPECT_EQ(panel.BoundsRect(), c.Panel);
        EXPECT_EQ(ok.BoundsRect(), c.Ok);
        EXPECT_EQ(check.BoundsRect(), c.Check);
        EXPECT_EQ(form.ClientWidth(), c.ClientWidth);
        EXPECT_EQ(form.ClientHeight(), c.ClientHeight);
        EXPECT_EQ(form.Width(), c.ClientWidth + 6);
        EXPECT_EQ(form.Font().Size, c.FormPoints);
        EXPECT_EQ(panel.Font().Size, c.PanelPoints);
        EXPECT_EQ(ok.Font().Size, c.OkPoints);
        EXPECT_EQ(ok.Font().Name, "Arial");
        // It follows the panel's font, and so is scaled with it, not again.
        EXPECT_EQ(check.Font().Size, c.PanelPoints);
        EXPECT_EQ(form.Left(), 305);
    }
}

// A layout made at 120 dpi, read at 96: everything at 0.8, small values
// rounded too.
TEST_F(FormDensity, ALayoutMadeAtAHigherDensityShrinksOnALowerOne)
{
    Read(Resource("  PixelsPerInch = 120\n"), 96);
    EXPECT_EQ(Get<TButton>("Button2").BoundsRect(), Rect(4, 6, 7, 2)); // 5 x 0.8 = 4, 7 x 0.8 = 5.6, 3 x 0.8 = 2.4
    EXPECT_EQ(Get<TPanel>("Panel2").BoundsRect(), Rect(45, 6, 312, 270)); // 337 x 0.8 = 269.6
    EXPECT_EQ(Form.ClientWidth(), 312);
    EXPECT_EQ(Form.Font().Size, 6); // 8 x 0.8 = 6.4
}

// Only a Scaled form that names the density it was laid out at is scaled.
TEST_F(FormDensity, AFormNotScaledOrOfNoNamedDensityKeepsItsSizes)
{
    const std::string resources[] = { Resource("  PixelsPerInch = 96\n  Scaled = False\n"), Resource("") };
    for (const std::string& resource : resources) {
        TFakeFormHost host;
        host.Density = 144;
        TForm form(nullptr, host, nullptr);
        ReadFormResource(form, resource, THandlerTable(), TComponentClasses::Standard());
        EXPECT_EQ(dynamic_cast<TPanel&>(*form.FindComponent("Panel2")).BoundsRect(), Rect(56, 8, 390, 337));
        EXPECT_EQ(form.ClientWidth(), 390);
        EXPECT_EQ(form.Font().Size, 8);
    }
}

} // namespace
} // namespace Tarvex
