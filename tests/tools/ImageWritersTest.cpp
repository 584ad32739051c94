#include "platform/gfx/Surface.h"
#include "tests/tools/ImageReaders.h"
#include "tests/tools/ToolsTestFiles.h"
#include "tools/record/GifWriter.h"
#include "tools/record/Palette.h"
#include "tools/record/PendingFile.h"
#include "tools/record/PngWriter.h"
#include "tools/record/RecordError.h"
#include "tools/record/WebpWriter.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <functional>

namespace Tarvex {
namespace {

using Testing::TPicture;
using Testing::TTempDir;

constexpr int Width = 64;
constexpr int Height = 48;

// Three frames in the rain's colours: a picture, the same with one small
// area redrawn, and the second again unchanged.
std::vector<TSurface> RainFrames()
{
    TSurface first(Width, Height);
    for (int y = 0; y < Height; ++y) {
        for (int x = 0; x < Width; ++x) {
            TColor ink = TRainPalette::Inks[(x / 8 + y / 8) % TRainPalette::Inks.size()];
            int level = (x * 7 + y * 3) % 64; // 0..63: black to full ink
            first.SetPixel(
                x, y, MakeColor(RedOf(ink) * level / 63, GreenOf(ink) * level / 63, BlueOf(ink) * level / 63));
        }
    }
    TSurface second = first;
    second.Fill(Rect(10, 5, 21, 9), 0x88FF88);
    second.SetPixel(10, 5, clBlack);
    TSurface third = second;
    return { first, second, third };
}

void ExpectSamePicture(const TPicture& picture, const TSurface& surface, TRainPalette* throughPalette)
{
    ASSERT_EQ(picture.Width, surface.Width());
    ASSERT_EQ(picture.Height, surface.Height());
    int differing = 0;
    for (int y = 0; y < surface.Height(); ++y) {
        for (int x = 0; x < surface.Width(); ++x) {
            TColor expected = surface.Pixel(x, y);
            if (throughPalette)
                expected = throughPalette->Colors()[throughPalette->IndexOf(expected)];
            if (picture.At(x, y) != expected && differing++ < 5)
                ADD_FAILURE() << "pixel (" << x << ", " << y << ") is " << std::hex << picture.At(x, y) << ", expected "
                              << expected;
        }
    }
    EXPECT_EQ(differing, 0);
}

TEST(PngWriter, WritesThePictureExactly)
{
    TTempDir dir;
    TSurface surface(37, 11);
    for (int y = 0; y < surface.Height(); ++y)
        for (int x = 0; x < surface.Width(); ++x)
            surface.SetPixel(x, y, MakeColor(x * 7, y * 23, (x * y) & 0xFF));

    WritePng(surface, dir / "a.png");

    auto picture = Testing::ReadPng(dir / "a.png");
    ASSERT_TRUE(picture);
    ExpectSamePicture(*picture, surface, nullptr);
}

TEST(GifWriter, FramesReadBackAsTheyWereGivenThroughThePalette)
{
    TTempDir dir;
    std::vector<TSurface> frames = RainFrames();
    {
        TGifWriter writer(dir / "a.gif", Width, Height);
        writer.AddFrame(frames[0], 15);
        writer.AddFrame(frames[1], 2);
        writer.AddFrame(frames[2], 3);
        writer.Finish();
    }

    EXPECT_EQ(Testing::ReadBytes(dir / "a.gif").substr(0, 6), "GIF89a");
    auto gif = Testing::ReadGif(dir / "a.gif");
    ASSERT_TRUE(gif);
    EXPECT_EQ(gif->Width, Width);
    EXPECT_EQ(gif->Height, Height);
    EXPECT_TRUE(gif->LoopsForever);
    ASSERT_EQ(gif->Frames.size(), 3u);
    EXPECT_EQ(gif->DelaysCs, (std::vector<int> { 15, 2, 3 }));
    TRainPalette palette;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        SCOPED_TRACE(i);
        ExpectSamePicture(gif->Frames[i], frames[i], &palette);
    }
}

TEST(GifWriter, StoresOnlyTheAreaThatChanged)
{
    TTempDir dir;
    std::vector<TSurface> frames = RainFrames();
    {
        TGifWriter writer(dir / "a.gif", Width, Height);
        for (const TSurface& frame : frames)
            writer.AddFrame(frame, 2);
        writer.Finish();
    }

    auto gif = Testing::ReadGif(dir / "a.gif");
    ASSERT_TRUE(gif);
    ASSERT_EQ(gif->Areas.size(), 3u);
    auto area = [&](int i) {
        const GifImageDesc& d = gif->Areas[i];
        return Rect(d.Left, d.Top, d.Left + d.Width, d.Top + d.Height);
    };
    EXPECT_EQ(area(0), Rect(0, 0, Width, Height));
    EXPECT_EQ(area(1), Rect(10, 5, 21, 9));
    // An unchanged frame still counts, as one pixel.
    EXPECT_EQ(area(2).Width() * area(2).Height(), 1);
}

TEST(WebpWriter, FramesReadBackExactlyWithTheirTimes)
{
    TTempDir dir;
    std::vector<TSurface> frames = RainFrames();
    {
        TWebpWriter writer(dir / "a.webp", Width, Height);
        writer.AddFrame(frames[0], 15);
        writer.AddFrame(frames[1], 2);
        writer.AddFrame(frames[2], 3);
        writer.Finish();
    }

    auto webp = Testing::ReadWebp(dir / "a.webp");
    ASSERT_TRUE(webp);
    EXPECT_EQ(webp->LoopCount, 0u);
    // The encoder may fold an unchanged frame into the one before.
    ASSERT_GE(webp->Frames.size(), 2u);
    ExpectSamePicture(webp->Frames.front(), frames[0], nullptr);
    ExpectSamePicture(webp->Frames.back(), frames[2], nullptr);
    EXPECT_EQ(webp->TimestampsMs.front(), 150);
    EXPECT_EQ(webp->TimestampsMs.back(), 200);
}

TEST(PendingFile, TheTargetAppearsOnlyWhenCommitted)
{
    TTempDir dir;
    {
        TPendingFile pending(dir / "a.png");
        EXPECT_EQ(pending.TempPath().parent_path(), dir.Path());
        EXPECT_TRUE(std::filesystem::exists(pending.TempPath()));
        Testing::WriteBytes(pending.TempPath(), "whole");
        EXPECT_FALSE(std::filesystem::exists(dir / "a.png"));
        pending.Commit();
    }
    EXPECT_EQ(Testing::ReadBytes(dir / "a.png"), "whole");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);
}

TEST(PendingFile, AnAbandonedFileLeavesNothingAndKeepsAnOldTarget)
{
    TTempDir dir;
    Testing::WriteBytes(dir / "a.gif", "old");
    {
        TPendingFile pending(dir / "a.gif");
        Testing::WriteBytes(pending.TempPath(), "half");
    }
    EXPECT_EQ(Testing::ReadBytes(dir / "a.gif"), "old");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);
}

// Every way of writing a file fails the same way where nothing can be
// written: a file error, and no file left behind.
TEST(ImageWriters, AnUnwritablePlaceIsAFileError)
{
    const TSurface frame(Width, Height);
    struct TCase {
        const char* What;
        std::function<void(const std::filesystem::path&)> Write;
        bool NamesTheTarget;
    };
    const TCase cases[] = {
        { "png", [&](const auto& target) { WritePng(frame, target); }, false },
        { "gif", [](const auto& target) { TGifWriter writer(target, Width, Height); }, false },
        { "webp",
            [&](const auto& target) {
                TWebpWriter writer(target, Width, Height);
                writer.AddFrame(frame, 2);
                writer.Finish();
            },
            false },
        { "pending file", [](const auto& target) { TPendingFile pending(target); }, true },
    };
    for (const TCase& c : cases) {
        TTempDir dir;
        for (const std::filesystem::path& target : { dir / "missing" / "a", dir.Path() / "" }) {
            SCOPED_TRACE(std::string(c.What) + " to " + target.string());
            try {
                c.Write(target);
                ADD_FAILURE() << "no error";
            } catch (const ERecordError& error) {
                EXPECT_EQ(error.Code(), TExitCode::FileError);
                if (c.NamesTheTarget) {
                    EXPECT_NE(std::string(error.what()).find(target.string()), std::string::npos) << error.what();
                }
            }
            EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 0);
        }
    }
}

} // namespace
} // namespace Tarvex
