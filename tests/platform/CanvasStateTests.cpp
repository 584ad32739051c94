#include "platform/gfx/Canvas.h"
#include "platform/gfx/CanvasState.h"
#include "platform/gfx/Surface.h"

#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>
#include <string>

namespace Tarvex {
namespace {

// Everything the saver looks after, as one readable line.
std::string StateOf(const TCanvas& canvas)
{
    std::ostringstream out;
    out << std::hex << "pen " << static_cast<int>(canvas.Pen.Style) << "/" << canvas.Pen.Color << ", brush "
        << static_cast<int>(canvas.Brush.Style) << "/" << canvas.Brush.Color << ", font " << canvas.Font.Name << "/"
        << canvas.Font.Style.Bits() << "/" << canvas.Font.Size << "/" << canvas.Font.Color << ", copy mode "
        << static_cast<unsigned>(canvas.CopyMode);
    return out.str();
}

void ChangeEverything(TCanvas& canvas)
{
    canvas.Pen = TPen { TPenStyle::psClear, 0x123456 };
    canvas.Brush = TBrush { TBrushStyle::bsClear, 0x654321 };
    canvas.Font.Name = "A face name too long to be kept inside the string";
    canvas.Font.Style = TFontStyles(TFontStyle::fsBold) | TFontStyles(TFontStyle::fsItalic);
    canvas.Font.Size = 31;
    canvas.Font.Color = 0x00FF00;
    canvas.CopyMode = TCopyMode::cmSrcInvert;
}

struct CanvasStateTest : ::testing::Test {
    TSurface Surface { 4, 4 };
    TCanvas Canvas { Surface, nullptr };
    void SetUp() override
    {
        Canvas.Pen = TPen { TPenStyle::psSolid, 0x0000FF };
        Canvas.Brush = TBrush { TBrushStyle::bsSolid, 0xFF0000 };
        Canvas.Font.Name = "Courier New";
        Canvas.Font.Size = 10;
        Canvas.CopyMode = TCopyMode::cmSrcPaint;
    }
};

} // namespace

TEST_F(CanvasStateTest, StateChangedInsideTheScopeComesBackAfterIt)
{
    const std::string before = StateOf(Canvas);
    {
        TCanvasStateSaver saver(Canvas);
        ChangeEverything(Canvas);
        ASSERT_NE(StateOf(Canvas), before) << "the change must show inside the scope";
    }
    EXPECT_EQ(StateOf(Canvas), before);
}

TEST_F(CanvasStateTest, StateComesBackWhenTheScopeIsLeftByAnException)
{
    const std::string before = StateOf(Canvas);
    EXPECT_THROW(
        {
            TCanvasStateSaver saver(Canvas);
            ChangeEverything(Canvas);
            throw std::runtime_error("drawing failed");
        },
        std::runtime_error);
    EXPECT_EQ(StateOf(Canvas), before);
}

// Each saver puts back what its own scope found, innermost first.
TEST_F(CanvasStateTest, NestedSaversRestoreTheirOwnScopesState)
{
    const std::string outer = StateOf(Canvas);
    {
        TCanvasStateSaver outerSaver(Canvas);
        Canvas.Brush.Color = 0x0000AA;
        Canvas.Font.Size = 14;
        const std::string inner = StateOf(Canvas);
        {
            TCanvasStateSaver innerSaver(Canvas);
            ChangeEverything(Canvas);
        }
        EXPECT_EQ(StateOf(Canvas), inner);
    }
    EXPECT_EQ(StateOf(Canvas), outer);
}

} // namespace Tarvex
