#include "platform/x11/SurfacePresenter.h"

#include "platform/gfx/Surface.h"
#include "platform/x11/ErrorTrap.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <algorithm>
#include <cstring>
#include <sys/ipc.h>
#include <sys/shm.h>

namespace Tarvex {

// A segment the size of the window's picture, attached on both sides. The
// segment is marked for removal as soon as the server holds it, so that it
// goes with the program however the program ends.
struct TX11SurfacePresenter::TSharedImage {
    TSharedImage(Display* display, int width, int height)
        : Connection(display)
    {
        const int screen = DefaultScreen(display);
        Image = XShmCreateImage(display, DefaultVisual(display, screen), DefaultDepth(display, screen), ZPixmap,
            nullptr, &Info, static_cast<unsigned>(width), static_cast<unsigned>(height));
        if (Image == nullptr || Image->bits_per_pixel != 32)
            return;
        Info.shmid = shmget(IPC_PRIVATE, static_cast<std::size_t>(Image->bytes_per_line) * height, IPC_CREAT | 0600);
        if (Info.shmid < 0)
            return;
        Info.shmaddr = Image->data = static_cast<char*>(shmat(Info.shmid, nullptr, 0));
        if (Info.shmaddr == reinterpret_cast<char*>(-1)) {
            Info.shmaddr = Image->data = nullptr;
            shmctl(Info.shmid, IPC_RMID, nullptr);
            return;
        }
        Info.readOnly = True;
        TX11ErrorTrap trap(display);
        Attached = XShmAttach(display, &Info) == True && !trap.Failed();
        shmctl(Info.shmid, IPC_RMID, nullptr);
    }
    ~TSharedImage()
    {
        if (Attached) {
            XShmDetach(Connection, &Info);
            XSync(Connection, False);
        }
        if (Info.shmaddr != nullptr)
            shmdt(Info.shmaddr);
        if (Image != nullptr) {
            Image->data = nullptr;
            XDestroyImage(Image);
        }
    }
    TSharedImage(const TSharedImage&) = delete;
    TSharedImage& operator=(const TSharedImage&) = delete;

    bool Usable() const { return Attached; }
    int Width() const { return Image->width; }
    int Height() const { return Image->height; }

    Display* Connection;
    XShmSegmentInfo Info {};
    XImage* Image { nullptr };
    bool Attached { false };
};

TX11SurfacePresenter::TX11SurfacePresenter(_XDisplay* display, TWindowHandle window, bool sharedMemory)
    : m_display(display)
    , m_window(window)
    , m_gc(XCreateGC(display, static_cast<Window>(window), 0, nullptr))
    , m_trySharedMemory(sharedMemory)
{
    // A move reads only what is in sight (the window says when it is not),
    // so the server has nothing to report about it.
    XSetGraphicsExposures(display, static_cast<GC>(m_gc), False);
}

TX11SurfacePresenter::~TX11SurfacePresenter()
{
    m_shared.reset();
    XFreeGC(m_display, static_cast<GC>(m_gc));
}

void TX11SurfacePresenter::Present(
    const TSurface& surface, const std::vector<TSurface::TMove>& moves, const std::vector<TRect>& areas)
{
    if ((areas.empty() && moves.empty()) || surface.Width() <= 0 || surface.Height() <= 0)
        return;
    for (const TSurface::TMove& move : JoinColumnMoves(moves, m_joined)) {
        XCopyArea(m_display, static_cast<Window>(m_window), static_cast<Window>(m_window), static_cast<GC>(m_gc),
            move.Source.Left, move.Source.Top, static_cast<unsigned>(move.Source.Width()),
            static_cast<unsigned>(move.Source.Height()), move.Dest.X, move.Dest.Y);
    }
    if (m_trySharedMemory
        && (m_shared == nullptr || m_shared->Width() != surface.Width() || m_shared->Height() != surface.Height())) {
        m_shared.reset();
        auto shared = std::make_unique<TSharedImage>(m_display, surface.Width(), surface.Height());
        if (shared->Usable())
            m_shared = std::move(shared);
        else
            m_trySharedMemory = false; // a remote display: plain requests from now on
    }
    if (m_shared != nullptr)
        PresentShared(surface, areas);
    else
        PresentPlain(surface, areas);
}

// The server reads the segment while it carries out the puts; waiting for
// it before the next frame writes there keeps a frame from tearing the last.
void TX11SurfacePresenter::PresentShared(const TSurface& surface, const std::vector<TRect>& areas)
{
    XImage* image = m_shared->Image;
    const TRect bounds = surface.Bounds();
    for (const TRect& wanted : areas) {
        const TRect area = Intersect(wanted, bounds);
        if (area.Width() <= 0 || area.Height() <= 0)
            continue;
        const std::size_t bytes = static_cast<std::size_t>(area.Width()) * sizeof(std::uint32_t);
        for (int y = area.Top; y < area.Bottom; ++y) {
            std::memcpy(image->data + static_cast<std::ptrdiff_t>(y) * image->bytes_per_line
                    + static_cast<std::ptrdiff_t>(area.Left) * 4,
                surface.Row(y) + area.Left, bytes);
        }
        XShmPutImage(m_display, static_cast<Window>(m_window), static_cast<GC>(m_gc), image, area.Left, area.Top,
            area.Left, area.Top, static_cast<unsigned>(area.Width()), static_cast<unsigned>(area.Height()), False);
    }
    XSync(m_display, False);
}

// An image over the surface's own pixels: Xlib sends the rows of each area
// from there, with no copy of ours.
void TX11SurfacePresenter::PresentPlain(const TSurface& surface, const std::vector<TRect>& areas)
{
    const int screen = DefaultScreen(m_display);
    XImage* image = XCreateImage(m_display, DefaultVisual(m_display, screen), DefaultDepth(m_display, screen), ZPixmap,
        0, const_cast<char*>(reinterpret_cast<const char*>(surface.Pixels())), static_cast<unsigned>(surface.Width()),
        static_cast<unsigned>(surface.Height()), 32, surface.Stride() * static_cast<int>(sizeof(std::uint32_t)));
    if (image == nullptr)
        return;
    const TRect bounds = surface.Bounds();
    for (const TRect& wanted : areas) {
        const TRect area = Intersect(wanted, bounds);
        if (area.Width() <= 0 || area.Height() <= 0)
            continue;
        XPutImage(m_display, static_cast<Window>(m_window), static_cast<GC>(m_gc), image, area.Left, area.Top,
            area.Left, area.Top, static_cast<unsigned>(area.Width()), static_cast<unsigned>(area.Height()));
    }
    image->data = nullptr;
    XDestroyImage(image);
    XFlush(m_display);
}

} // namespace Tarvex
