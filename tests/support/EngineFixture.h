#pragma once

// A rain engine on the backend the tests are built for, drawing into a
// bitmap that stands in for the main window, with helpers to store a
// settings record, arrange the engine's state and read cells back as pixels.

#include "engine/BitmapTarget.h"
#include "engine/Unit2.h"
#include "platform/core/MemoryRegistryStore.h"
#include "platform/core/SeededRandom.h"
#include "platform/gfx/Bitmap.h"
#include "settings/SettingsRecord.h"
#include "support/EngineTestPlatform.h"
#include "support/RegValues.h"
#include "support/ScriptedRandom.h"
#include "support/StoredValues.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Tarvex::Testing {

// A stored settings record. It starts as a quiet one: no drops, no
// scrolling, no shocks, no mirroring, 24-pixel cells, digits and capitals,
// fastest speed, normal priority. Tests change single values, store some
// with the wrong kind, or leave some out.
class TRecord : public TStoredValues<TRecord> {
public:
    TRecord()
    {
        Set("Speed", 3);
        Set("CellSize", 3);
        Set("CustomText", "TARVEX");
        Set("FontName", "Courier New");
        Set("FontBold", 1);
        Set("TextA1", 1);
        Set("TextA2", 1);
    }
};

struct TEngineOptions {
    int ScreenWidth { 1024 };
    int ScreenHeight { 768 };
    // The target defaults to the screen's size; a larger one shows the
    // cells beyond the screen's edges.
    int TargetWidth { 0 };
    int TargetHeight { 0 };
    bool SeededRandom { false };
    int PixelsPerInch { 96 };
};

class EngineFixture : public ::testing::Test {
protected:
    static constexpr TColor Marker = 0x123456;
    static constexpr TColor Trail = 0x004400;
    static constexpr TColor Medium = 0x008800;
    static constexpr TColor Bright = 0x88FF88;
    static constexpr TColor Dimmed = 0x55BB55;

    using TOptions = TEngineOptions;

    template <typename TEngine = MoveTimer> void Start(const TOptions& options = {})
    {
        Engine.reset();
        Target.reset();
        Platform.reset();
        TRandom& random = options.SeededRandom ? static_cast<TRandom&>(Seeded) : Scripted;
        Platform = std::make_unique<TEngineTestPlatform>(
            Store, random, options.ScreenWidth, options.ScreenHeight, options.PixelsPerInch);
        Target = std::make_unique<TBitmapTarget>(Platform->Glyphs(),
            options.TargetWidth > 0 ? options.TargetWidth : options.ScreenWidth,
            options.TargetHeight > 0 ? options.TargetHeight : options.ScreenHeight);
        Engine = std::make_unique<TEngine>(*Platform, *Target, Travel);
    }

    // A quiet engine whose start-up draws are forgotten, with an empty glyph
    // pool, so that every new glyph is "0" and costs no draw.
    void StartQuiet(const TOptions& options = {}, const TRecord& record = {})
    {
        record.StoreIn(Store);
        Start(options);
        Engine->CharPool.clear();
        Scripted.Bounds.clear();
    }

    TSurface& Screen() { return Target->Surface(); }
    int Cell() const { return Engine->CellSize; }

    void PaintAll(TColor color) { Screen().Fill(Screen().Bounds(), color); }

    std::vector<TColor> CellPixels(int column, int row)
    {
        std::vector<TColor> pixels;
        const int size = Cell();
        for (int y = row * size; y < (row + 1) * size; ++y)
            for (int x = column * size; x < (column + 1) * size; ++x)
                pixels.push_back(Screen().Pixel(x, y));
        return pixels;
    }

    bool CellIs(int column, int row, TColor color)
    {
        for (TColor pixel : CellPixels(column, row))
            if (pixel != color)
                return false;
        return true;
    }

    // How far above its cell's top a glyph's character cell is drawn, for
    // each cell size: a quarter of the font size (one point below the cell),
    // rounded down, and a pixel more, so that a capital's body fills the cell.
    struct TGlyphRise {
        int CellSize;
        int Rise;
    };
    static constexpr TGlyphRise GlyphRises[] {
        { 8, 2 },
        { 12, 3 },
        { 16, 4 },
        { 24, 6 },
        { 36, 9 },
        { 48, 12 },
        { 72, 18 },
        { 90, 23 },
    };

    static int GlyphRise(int cellSize)
    {
        for (const TGlyphRise& row : GlyphRises)
            if (row.CellSize == cellSize)
                return row.Rise;
        ADD_FAILURE() << "no glyph rise for cells of " << cellSize;
        return 0;
    }

    // The glyph alone, in the engine's font at one point below the cell
    // size and in ink, drawn with the top-left of its character cell at
    // (x, y) on a black bitmap of the given size.
    std::unique_ptr<TBitmap> GlyphAlone(std::uint8_t glyph, TColor ink, int width, int height, int x, int y)
    {
        auto bitmap = std::make_unique<TBitmap>(&Platform->Glyphs());
        bitmap->SetWidth(width);
        bitmap->SetHeight(height);
        TCanvas& canvas = bitmap->Canvas();
        canvas.Font.Name = Engine->FontName;
        canvas.Font.Style = Engine->FontBold ? TFontStyles(TFontStyle::fsBold) : TFontStyles();
        canvas.Font.Size = Cell() - 1;
        canvas.Font.Color = ink;
        canvas.Brush.Style = TBrushStyle::bsClear;
        canvas.TextOut(x, y, std::string(1, static_cast<char>(glyph)));
        return bitmap;
    }

    // The cell as the renderer must show it: the glyph risen by its size's
    // place above the top edge, on black, reversed left to right when
    // mirrored.
    std::vector<TColor> ReferenceCell(std::uint8_t glyph, TColor ink, bool mirrored)
    {
        const int size = Cell();
        const auto bitmap = GlyphAlone(glyph, ink, size, size, 0, -GlyphRise(size));
        const TSurface& surface = bitmap->Canvas().Surface();
        std::vector<TColor> pixels;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
                pixels.push_back(surface.Pixel(mirrored ? size - 1 - x : x, y));
        return pixels;
    }

    std::vector<TColor> ReferenceCell(std::uint8_t glyph, TColor ink)
    {
        return ReferenceCell(glyph, ink, Engine->MirrorGlyphs);
    }

    void FillGrid(std::uint8_t glyph)
    {
        for (auto& column : Engine->CharGrid)
            for (auto& cell : column)
                cell = glyph;
    }

    void AddDrop(int column, int row, std::uint8_t kind)
    {
        ++Engine->LastDrop;
        Engine->DropCol[Engine->LastDrop] = static_cast<std::uint8_t>(column);
        Engine->DropRow[Engine->LastDrop] = static_cast<std::uint8_t>(row);
        Engine->DropKind[Engine->LastDrop] = kind;
    }

    TMemoryRegistryStore Store;
    TScriptedRandom Scripted;
    TSeededRandom Seeded { 0x5eed };
    MouseTravelBudget Travel;
    std::unique_ptr<TEngineTestPlatform> Platform;
    std::unique_ptr<TBitmapTarget> Target;
    std::unique_ptr<MoveTimer> Engine;

    EngineFixture()
    {
        // Start-up seeds from the clock; a fixed clock keeps seeded runs
        // reproducible.
        Seeded.SetClock([] { return std::uint64_t { 0x5eed }; });
    }
};

} // namespace Tarvex::Testing
