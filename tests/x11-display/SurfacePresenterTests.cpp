/*
 * Draws on a surface, presents the recorded moves and areas to an X window, and reads the window
 * back to compare it pixel by pixel. TSurfaceMoves is made on the surface before the drawing and
 * is emptied into the fixture's lists for each Present. Window, presenter and reading share one
 * connection, so the server carries out the drawing requests before the read. The tests run once
 * for each parameter set: shared memory with either read wait, and plain requests.
 */
#include "platform/x11/SurfacePresenter.h"

#include "platform/gfx/Surface.h"
#include "platform/x11/SurfaceMoves.h"
#include "support/SurfaceMix.h"
#include "x11-display/OtherProgram.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <random>
#include <vector>

namespace Tarvex {
namespace {

using Testing::TOtherProgram;
using TReadWait = TX11SurfacePresenter::TReadWait;

constexpr int Width = 96;
constexpr int Height = 72;
// Width and Height are multiples of it, giving 16 columns and 12 rows of whole cells.
constexpr int Cell = 6;

// The window's pixels as the server holds them, 0x00RRGGBB.
TSurface WindowPicture(Display* display, Window window, int width, int height)
{
    TSurface picture(width, height);
    // XGetImage fails with an error unless the window is viewable and the area lies on the screen,
    // which is why the fixture maps its window at 0,0.
    XImage* image = XGetImage(
        display, window, 0, 0, static_cast<unsigned>(width), static_cast<unsigned>(height), AllPlanes, ZPixmap);
    if (image == nullptr)
        return picture;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.SetPixel(x, y, static_cast<TColor>(XGetPixel(image, x, y) & 0xFFFFFFu));
    XDestroyImage(image);
    return picture;
}

struct TPath {
    const char* Name;
    bool SharedMemory;
    TReadWait Wait;
    friend void PrintTo(const TPath& path, std::ostream* out) { *out << path.Name; }
};

class X11SurfacePresenterTest : public testing::TestWithParam<TPath> {
protected:
    X11SurfacePresenterTest()
        : m_window(m_other.MakeWindow(TRect { 0, 0, Width, Height }))
    {
        m_other.Map(m_window.get().Id);
    }

    Display* Connection() const { return m_other.Get(); }
    Window Id() const { return m_window.get().Id; }
    std::unique_ptr<TX11SurfacePresenter> MakePresenter() const
    {
        return std::make_unique<TX11SurfacePresenter>(Connection(), Id(), GetParam().SharedMemory);
    }
    void Present(TX11SurfacePresenter& presenter, TSurface& surface, TSurfaceMoves& changes)
    {
        // Take fills the fixture's lists with what changed; call this once per frame, after the
        // drawing.
        changes.Take(m_moves, m_areas);
        presenter.Present(surface, m_moves, m_areas, GetParam().Wait);
        // Settled before the caller draws again or reads the window, whichever read wait the
        // parameter asks for.
        presenter.Settle();
    }

    // Declared before the window so that the connection is still open when the window is
    // destroyed.
    TOtherProgram m_other;
    TX11Window m_window;
    std::vector<TSurfaceMoves::TMove> m_moves;
    std::vector<TRect> m_areas;
};

// Frame after frame of the rain's mix, with the columns turned as the form
// window has them: the server's copies of the moves and the puts of the
// areas leave the window showing the surface.
TEST_P(X11SurfacePresenterTest, TheWindowShowsTheSurfaceAfterEveryFrame)
{
    // A fixed seed repeats the same steps on each run, so a failing frame number can be reached
    // again.
    std::mt19937 random(20261220);
    const TSurface other = Testing::Patterned(Width, Height);
    TSurface out(Width, Height);
    TSurface surface = Testing::Patterned(Width, Height);
    surface.TurnColumns(true);
    TSurfaceMoves changes(surface);
    auto presenter = MakePresenter();
    for (int frame = 0; frame < 40; ++frame) {
        for (int step = 0; step < 12; ++step)
            Testing::SurfaceMixStep(surface, other, out, Cell, random);
        Present(*presenter, surface, changes);
        Testing::ExpectSamePicture(surface, WindowPicture(Connection(), Id(), Width, Height), frame);
    }
    // The picture outlives the presenter, in memory of its own again.
    const TSurface kept = surface;
    // The copy above is taken first, so that the surface can be compared with its former picture
    // and then drawn on once the presenter is gone.
    presenter.reset();
    Testing::ExpectSamePicture(kept, surface, 0);
    surface.Fill(TRect { 0, 0, Cell, Cell }, clWhite);
    EXPECT_EQ(surface.Pixel(1, 1), clWhite);
}

// A surface of another size is put whole, from a segment that fits it.
TEST_P(X11SurfacePresenterTest, ASurfaceOfANewSizeIsPutWhole)
{
    // The first picture, 48 by 36, covers a quarter of the window, and only that part is read
    // back.
    TSurface surface = Testing::Patterned(Width / 2, Height / 2);
    TSurfaceMoves changes(surface);
    auto presenter = MakePresenter();
    Present(*presenter, surface, changes);
    Testing::ExpectSamePicture(surface, WindowPicture(Connection(), Id(), Width / 2, Height / 2), 0);

    surface.SetSize(Width, Height);
    // Leaves a strip of ten pixels along the top and left undrawn since the resize, so the
    // comparison covers those pixels too.
    surface.Fill(TRect { 10, 10, Width, Height }, 0x00FF00);
    Present(*presenter, surface, changes);
    Testing::ExpectSamePicture(surface, WindowPicture(Connection(), Id(), Width, Height), 1);
}

// The path's name becomes part of the test's name, so it must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Paths, X11SurfacePresenterTest,
    testing::Values(TPath { "SharedMemoryNow", true, TReadWait::Now },
        TPath { "SharedMemoryAtSettle", true, TReadWait::AtSettle }, TPath { "PlainRequests", false, TReadWait::Now }),
    [](const testing::TestParamInfo<TPath>& info) { return std::string(info.param.Name); });

} // namespace
} // namespace Tarvex
