#include "platform/x11/SurfacePresenter.h"

#include "platform/gfx/Surface.h"
#include "platform/x11/ErrorTrap.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <algorithm>
#include <cstring>
#include <optional>
#include <sys/ipc.h>
#include <sys/shm.h>

namespace Tarvex {

namespace {

// The image's pixels are the segment's, which goes on its own.
void DestroyImageHeader(XImage* image)
{
    image->data = nullptr;
    XDestroyImage(image);
}

void DetachMemory(char* memory) { shmdt(memory); }

// The server's hold on the segment, let go and waited for before the
// memory is.
struct TServerAttachment {
    Display* Connection { nullptr };
    XShmSegmentInfo* Info { nullptr };
    friend bool operator==(const TServerAttachment& a, const TServerAttachment& b) { return a.Info == b.Info; }
};

void DetachServer(TServerAttachment attachment)
{
    XShmDetach(attachment.Connection, attachment.Info);
    XSync(attachment.Connection, False);
}

} // namespace

// A segment that holds the surface's pixels, attached on both sides: the
// server reads the areas to put straight from the surface. It is as wide as
// the surface's stride, so that its rows are the surface's. The segment is
// marked for removal as soon as the server holds it, so that it goes with
// the program however the program ends. The members go in reverse: the
// server's hold, then the memory, then the image.
struct TX11SurfacePresenter::TSharedImage {
    TSharedImage(Display* display, int stride, int height)
    {
        const int screen = DefaultScreen(display);
        Image.reset(XShmCreateImage(display, DefaultVisual(display, screen), DefaultDepth(display, screen), ZPixmap,
            nullptr, &Info, static_cast<unsigned>(stride), static_cast<unsigned>(height)));
        XImage* image = Image.get();
        if (image == nullptr || image->bits_per_pixel != 32 || image->bytes_per_line != stride * 4)
            return;
        Info.shmid = shmget(IPC_PRIVATE, static_cast<std::size_t>(image->bytes_per_line) * height, IPC_CREAT | 0600);
        if (Info.shmid < 0)
            return;
        char* memory = static_cast<char*>(shmat(Info.shmid, nullptr, 0));
        if (memory == reinterpret_cast<char*>(-1)) {
            shmctl(Info.shmid, IPC_RMID, nullptr);
            return;
        }
        Memory.reset(memory);
        Info.shmaddr = image->data = memory;
        Info.readOnly = True;
        TX11ErrorTrap trap(display);
        const bool attached = XShmAttach(display, &Info) == True && !trap.Failed();
        shmctl(Info.shmid, IPC_RMID, nullptr);
        if (attached)
            ServerSide.reset(TServerAttachment { display, &Info });
    }
    TSharedImage(const TSharedImage&) = delete;
    TSharedImage& operator=(const TSharedImage&) = delete;

    bool Usable() const { return static_cast<bool>(ServerSide); }
    bool Fits(const TSurface& surface) const
    {
        return Image.get()->width == surface.Stride() && Image.get()->height == surface.Height();
    }
    std::uint32_t* Pixels() const { return reinterpret_cast<std::uint32_t*>(Image.get()->data); }

    XShmSegmentInfo Info {};
    TUniqueHandle<XImage*, &DestroyImageHeader> Image;
    TUniqueHandle<char*, &DetachMemory> Memory;
    TUniqueHandle<TServerAttachment, &DetachServer> ServerSide;
};

TX11SurfacePresenter::TX11SurfacePresenter(_XDisplay* display, TWindowHandle window, bool sharedMemory)
    : m_display(display)
    , m_window(window)
    , m_gc(TX11GraphicsContext { display, XCreateGC(display, static_cast<Window>(window), 0, nullptr) })
    , m_trySharedMemory(sharedMemory)
{
    // A move reads only what is in sight (the window says when it is not),
    // so the server has no GraphicsExpose events to send about it.
    XSetGraphicsExposures(display, Gc(), False);
    if (sharedMemory)
        m_completion = XShmGetEventBase(display) + ShmCompletion;
}

TX11SurfacePresenter::~TX11SurfacePresenter() { Unshare(); }

void TX11SurfacePresenter::Present(
    TSurface& surface, const std::vector<TSurfaceMoves::TMove>& moves, const std::vector<TRect>& areas, TReadWait wait)
{
    Settle();
    if ((areas.empty() && moves.empty()) || surface.Width() <= 0 || surface.Height() <= 0)
        return;
    // The server repeats the moves itself: putting the moved areas from the
    // segment instead costs it more (docs/native-live-saver.md).
    for (const TSurfaceMoves::TMove& move : JoinColumnMoves(moves, m_joined)) {
        XCopyArea(m_display, static_cast<Window>(m_window), static_cast<Window>(m_window), Gc(), move.Source.Left,
            move.Source.Top, static_cast<unsigned>(move.Source.Width()), static_cast<unsigned>(move.Source.Height()),
            move.Dest.X, move.Dest.Y);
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

// A frame sent without waiting asked for a ShmCompletion event with its
// last put (send_event), usually queued by the next frame: one look at the
// queue, no round trip. A put that failed sends none; then XSync makes sure.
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

// The surface's pixels go back to memory of its own before the segment goes.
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
void TX11SurfacePresenter::PresentShared(TSurface& surface, const std::vector<TRect>& areas, TReadWait wait)
{
    XImage* image = m_shared->Image.get();
    const bool atSettle = wait == TReadWait::AtSettle;
    const auto put = [&](const TSurface::TPiece& piece, bool sendEvent) {
        const TRect& at = piece.Area;
        XShmPutImage(m_display, static_cast<Window>(m_window), Gc(), image, at.Left, piece.Row, at.Left, at.Top,
            static_cast<unsigned>(at.Width()), static_cast<unsigned>(at.Height()), sendEvent ? True : False);
    };
    // Each piece goes once the next is known, so that the last one of the
    // frame is the one that asks for ShmCompletion.
    std::optional<TSurface::TPiece> held;
    for (const TRect& area : areas) {
        surface.Pieces(area, m_pieces);
        for (const TSurface::TPiece& piece : m_pieces) {
            if (held)
                put(*held, false);
            held = piece;
        }
    }
    if (held)
        put(*held, atSettle);
    m_reading = atSettle && held.has_value();
    if (atSettle)
        XFlush(m_display);
    else
        XSync(m_display, False);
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
        XPutImage(m_display, static_cast<Window>(m_window), Gc(), image, 0, 0, area.Left, area.Top,
            static_cast<unsigned>(area.Width()), static_cast<unsigned>(area.Height()));
        image->data = nullptr;
        XDestroyImage(image);
    }
    XFlush(m_display);
}

} // namespace Tarvex
