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

// A segment that holds the surface's pixels, attached on both sides: the
// server reads the areas to put straight from the surface. It is as wide as
// the surface's stride, so that its rows are the surface's. The segment is
// marked for removal as soon as the server holds it, so that it goes with
// the program however the program ends.
struct TX11SurfacePresenter::TSharedImage {
    TSharedImage(Display* display, int stride, int height)
        : Connection(display)
    {
        const int screen = DefaultScreen(display);
        Image = XShmCreateImage(display, DefaultVisual(display, screen), DefaultDepth(display, screen), ZPixmap,
            nullptr, &Info, static_cast<unsigned>(stride), static_cast<unsigned>(height));
        if (Image == nullptr || Image->bits_per_pixel != 32 || Image->bytes_per_line != stride * 4)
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
    bool Fits(const TSurface& surface) const
    {
        return Image->width == surface.Stride() && Image->height == surface.Height();
    }
    std::uint32_t* Pixels() const { return reinterpret_cast<std::uint32_t*>(Image->data); }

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
    if (sharedMemory)
        m_completion = XShmGetEventBase(display) + ShmCompletion;
}

TX11SurfacePresenter::~TX11SurfacePresenter()
{
    Unshare();
    XFreeGC(m_display, static_cast<GC>(m_gc));
}

void TX11SurfacePresenter::Present(
    TSurface& surface, const std::vector<TSurface::TMove>& moves, const std::vector<TRect>& areas, bool wait)
{
    Settle();
    if ((areas.empty() && moves.empty()) || surface.Width() <= 0 || surface.Height() <= 0)
        return;
    for (const TSurface::TMove& move : JoinColumnMoves(moves, m_joined)) {
        XCopyArea(m_display, static_cast<Window>(m_window), static_cast<Window>(m_window), static_cast<GC>(m_gc),
            move.Source.Left, move.Source.Top, static_cast<unsigned>(move.Source.Width()),
            static_cast<unsigned>(move.Source.Height()), move.Dest.X, move.Dest.Y);
    }
    if (m_trySharedMemory && (m_shared == nullptr || !m_shared->Fits(surface))) {
        Unshare();
        auto shared = std::make_unique<TSharedImage>(m_display, surface.Stride(), surface.Height());
        if (shared->Usable())
            m_shared = std::move(shared);
        else
            m_trySharedMemory = false; // a remote display: plain requests from now on
    }
    if (m_shared != nullptr) {
        if (!surface.InMemory(m_shared->Pixels())) {
            surface.LendMemory(m_shared->Pixels());
            m_sharing = &surface;
        }
        PresentShared(surface, areas, wait);
    } else
        PresentPlain(surface, areas);
}

// The surface's pixels go back to memory of its own before the segment goes.
// The last put of a frame sent without waiting asks for word when it is
// done, which is usually there by the next frame: one read, no round trip.
// A put that failed sends none; then a round trip makes sure.
void TX11SurfacePresenter::Settle()
{
    if (!m_reading)
        return;
    m_reading = false;
    XEvent done {};
    if (XCheckTypedEvent(m_display, m_completion, &done) == True)
        return;
    XSync(m_display, False);
    XCheckTypedEvent(m_display, m_completion, &done);
}

void TX11SurfacePresenter::Unshare()
{
    Settle();
    if (m_shared != nullptr && m_sharing != nullptr && m_sharing->InMemory(m_shared->Pixels()))
        m_sharing->TakeBackMemory();
    m_sharing = nullptr;
    m_shared.reset();
}

// The server reads the surface while it carries out the puts; waiting for
// it before the next frame draws there keeps a frame from tearing the last.
void TX11SurfacePresenter::PresentShared(const TSurface& surface, const std::vector<TRect>& areas, bool wait)
{
    XImage* image = m_shared->Image;
    bool sent = false;
    for (std::size_t i = 0; i < areas.size(); ++i) {
        surface.Pieces(areas[i], m_pieces);
        for (std::size_t j = 0; j < m_pieces.size(); ++j) {
            const TRect& at = m_pieces[j].Area;
            const bool last = i + 1 == areas.size() && j + 1 == m_pieces.size();
            m_reading = m_reading || (last && !wait);
            XShmPutImage(m_display, static_cast<Window>(m_window), static_cast<GC>(m_gc), image, at.Left,
                m_pieces[j].Row, at.Left, at.Top, static_cast<unsigned>(at.Width()), static_cast<unsigned>(at.Height()),
                last && !wait ? True : False);
            sent = true;
        }
    }
    // Without a last put to ask for word (the last area lay outside), the
    // round trip is the word.
    if (wait || (sent && !m_reading))
        XSync(m_display, False);
    else
        XFlush(m_display);
}

// Each area goes from a copy of its own, which Xlib sends.
void TX11SurfacePresenter::PresentPlain(const TSurface& surface, const std::vector<TRect>& areas)
{
    const int screen = DefaultScreen(m_display);
    const TRect bounds = surface.Bounds();
    for (const TRect& wanted : areas) {
        const TRect area = Intersect(wanted, bounds);
        if (area.Width() <= 0 || area.Height() <= 0)
            continue;
        m_plain.SetSize(area.Width(), area.Height());
        m_plain.Copy(surface, area, TPoint { 0, 0 });
        XImage* image = XCreateImage(m_display, DefaultVisual(m_display, screen), DefaultDepth(m_display, screen),
            ZPixmap, 0, reinterpret_cast<char*>(m_plain.Pixels()), static_cast<unsigned>(area.Width()),
            static_cast<unsigned>(area.Height()), 32, m_plain.Stride() * static_cast<int>(sizeof(std::uint32_t)));
        if (image == nullptr)
            return;
        XPutImage(m_display, static_cast<Window>(m_window), static_cast<GC>(m_gc), image, 0, 0, area.Left, area.Top,
            static_cast<unsigned>(area.Width()), static_cast<unsigned>(area.Height()));
        image->data = nullptr;
        XDestroyImage(image);
    }
    XFlush(m_display);
}

} // namespace Tarvex
