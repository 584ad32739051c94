// What showing the rain must cost at least: the areas the engine changes in
// each frame, recorded on the headless backend with their final pixels, and
// then put onto an X window by the cheapest means X offers, one MIT-SHM put
// per area from shared memory laid out before the timed part
// (bench/present-floor runs it beside the saver; docs/present-floor.md).
//
//   tarvex-present-floor record [--width W] [--height H] [--frames N]
//                               [--warm-up N] [--seed S] [--copies] FILE
//       Runs the engine at first-use settings and writes, for each of N
//       frames after the warm-up ones, every area the surface reported
//       changed (drawn, blacked, or the destination of a move; an area
//       reported twice in one frame once) with its pixels after the frame.
//       With --copies the moves are kept as moves, for the server to
//       repeat with XCopyArea before the puts, and the areas drawn before a
//       move are carried along by it, as the saver's presenter does.
//       Prints a summary of the areas per frame.
//   tarvex-present-floor replay [--seconds S] FILE     (DISPLAY names the display)
//       Lays every area's pixels out in shared-memory segments the server
//       holds, maps a window of the recorded size, puts every area once
//       (the server's first touch of each page), prints "ready" and then
//       puts the frames onto it in a loop (a recording --copies made: its
//       moves first, with XCopyArea), one XShmPutImage per area, the
//       last of a frame asking for its completion, which is waited for
//       before the next frame; between frames it pauses the engine's
//       interval as the saver's worker does. Ends after S seconds, or on
//       SIGTERM or SIGINT, and prints the frames it sent per second.

#include "engine/BitmapTarget.h"
#include "engine/MouseTravel.h"
#include "engine/Unit2.h"
#include "platform/core/MemoryRegistryStore.h"
#include "platform/core/SeededRandom.h"
#include "platform/gfx/Surface.h"
#include "platform/gfx/SurfaceWatcher.h"
#include "platform/headless/SystemServices.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>

#include <poll.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

using namespace Tarvex;

namespace {

using TClock = std::chrono::steady_clock;

constexpr char Magic[8] = { 'T', 'V', 'X', 'F', 'L', 'O', 'R', '2' };

// A frame in the file: the count of moves and the moves (only in a
// recording with copies), the count of areas, the areas, their pixels.
struct THeader {
    char Magic[8];
    std::int32_t Width;
    std::int32_t Height;
    std::int32_t IntervalMs;
    std::int32_t Frames;
    std::int32_t Copies; // 1: the frames hold moves
    std::int32_t Reserved;
};

struct TMoveRecord {
    std::int32_t Left, Top, Right, Bottom; // the source
    std::int32_t DestX, DestY;
};

// One area of a frame as the file holds it; its pixels follow the frame's
// areas, in the same order, each area's rows packed.
struct TAreaRecord {
    std::int32_t Left, Top, Right, Bottom;
    std::uint32_t Kinds; // bit per TSurfaceChange::TKind that reported it
    std::uint32_t Reserved;
};

std::uint32_t Bit(TSurfaceChange::TKind kind) { return 1u << static_cast<unsigned>(kind); }

// A frame's changes as the surface reported them: only an area reported
// again in the same frame is kept once. Keeping moves, a move is kept as
// one and carries the areas kept before it that lie in its source.
class TFrameAreas final : public TSurfaceWatcher {
public:
    explicit TFrameAreas(bool keepMoves)
        : m_keepMoves(keepMoves)
    {
    }
    void Changed(const TSurfaceChange& change) override
    {
        if (change.Kind != TSurfaceChange::TKind::Moved || !m_keepMoves) {
            Keep(change.Area, Bit(change.Kind));
            return;
        }
        const TRect source = change.Source();
        m_moves.push_back(
            TMoveRecord { source.Left, source.Top, source.Right, source.Bottom, change.Area.Left, change.Area.Top });
        const int dx = change.Area.Left - source.Left;
        const int dy = change.Area.Top - source.Top;
        for (std::size_t i = 0, kept = m_areas.size(); i < kept; ++i) {
            const TAreaRecord& a = m_areas[i];
            const TRect carried = Intersect(TRect { a.Left, a.Top, a.Right, a.Bottom }, source);
            if (!carried.IsEmpty())
                Keep(Offset(carried, dx, dy), Bit(TSurfaceChange::TKind::Moved));
        }
    }
    void Clear()
    {
        m_moves.clear();
        m_areas.clear();
    }
    const std::vector<TMoveRecord>& Moves() const { return m_moves; }
    const std::vector<TAreaRecord>& Areas() const { return m_areas; }

private:
    void Keep(const TRect& area, std::uint32_t kinds)
    {
        for (TAreaRecord& kept : m_areas) {
            if (kept.Left == area.Left && kept.Top == area.Top && kept.Right == area.Right
                && kept.Bottom == area.Bottom) {
                kept.Kinds |= kinds;
                return;
            }
        }
        m_areas.push_back(TAreaRecord { area.Left, area.Top, area.Right, area.Bottom, kinds, 0 });
    }

    bool m_keepMoves { false };
    std::vector<TMoveRecord> m_moves;
    std::vector<TAreaRecord> m_areas;
};

template <typename TRecord> std::uint64_t PixelsOf(const TRecord& a)
{
    return static_cast<std::uint64_t>(a.Right - a.Left) * static_cast<std::uint64_t>(a.Bottom - a.Top);
}

[[noreturn]] void Usage()
{
    std::fprintf(stderr,
        "usage: tarvex-present-floor record [--width W] [--height H] [--frames N] [--warm-up N] [--seed S]\n"
        "                                   [--copies] FILE\n"
        "       tarvex-present-floor replay [--seconds S] FILE\n");
    std::exit(2);
}

// The recording's file: the one argument that is no option.
void TakeFile(const char* arg, const char*& file)
{
    if (file != nullptr || std::string_view(arg).starts_with("-"))
        Usage();
    file = arg;
}

long long Number(std::string_view option, const char* text, long long least)
{
    char* end = nullptr;
    const long long value = std::strtoll(text, &end, 10);
    if (end == text || *end != '\0' || value < least) {
        std::fprintf(stderr, "tarvex-present-floor: %.*s wants a number of at least %lld, not '%s'\n",
            static_cast<int>(option.size()), option.data(), least, text);
        std::exit(2);
    }
    return value;
}

int Record(int argc, char** argv)
{
    int width = 1920;
    int height = 1080;
    int frames = 300;
    int warmUp = 300;
    std::uint64_t seed = 1;
    bool copies = false;
    const char* file = nullptr;
    for (int i = 0; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--copies")
            copies = true;
        else if (arg == "--width" && hasValue)
            width = static_cast<int>(Number(arg, argv[++i], 1));
        else if (arg == "--height" && hasValue)
            height = static_cast<int>(Number(arg, argv[++i], 1));
        else if (arg == "--frames" && hasValue)
            frames = static_cast<int>(Number(arg, argv[++i], 1));
        else if (arg == "--warm-up" && hasValue)
            warmUp = static_cast<int>(Number(arg, argv[++i], 0));
        else if (arg == "--seed" && hasValue)
            seed = static_cast<std::uint64_t>(Number(arg, argv[++i], 0));
        else
            TakeFile(argv[i], file);
    }
    if (file == nullptr)
        Usage();

    // First-use settings (an empty store), a fixed seed, as the recorder
    // and the engine's benchmarks run it.
    TMemoryRegistryStore store;
    TSeededRandom random(seed);
    random.SetClock([seed] { return seed; });
    THeadlessSystemServices services(store, random, width, height);
    services.Random().Randomize();
    TBitmapTarget target(services.Glyphs(), width, height);
    MouseTravelBudget mouseTravel;
    MoveTimer engine(services, target, mouseTravel);

    // Past the first frames, in which the rain has not yet filled the
    // screen (the live saver is measured from 3 s after start).
    for (int i = 0; i < warmUp; ++i)
        engine.Step();

    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) {
        std::fprintf(stderr, "tarvex-present-floor: cannot write '%s'\n", file);
        return 1;
    }
    THeader header {};
    std::memcpy(header.Magic, Magic, sizeof Magic);
    header.Width = width;
    header.Height = height;
    header.IntervalMs = engine.Interval;
    header.Frames = frames;
    header.Copies = copies ? 1 : 0;
    out.write(reinterpret_cast<const char*>(&header), sizeof header);

    TFrameAreas watcher(copies);
    TSurface& surface = target.Surface();
    surface.Watch(&watcher);
    std::uint64_t areas = 0;
    std::uint64_t pixels = 0;
    std::uint64_t movedAreas = 0;
    std::uint64_t movedPixels = 0;
    std::uint64_t blackedAreas = 0;
    std::uint64_t blackedPixels = 0;
    std::uint64_t largest = 0;
    std::uint64_t moves = 0;
    std::uint64_t movePixels = 0;
    std::vector<std::uint32_t> rows;
    for (int frame = 0; frame < frames; ++frame) {
        watcher.Clear();
        engine.Step();
        if (copies) {
            const std::vector<TMoveRecord>& kept = watcher.Moves();
            const auto count = static_cast<std::uint32_t>(kept.size());
            out.write(reinterpret_cast<const char*>(&count), sizeof count);
            out.write(reinterpret_cast<const char*>(kept.data()),
                static_cast<std::streamsize>(kept.size() * sizeof(TMoveRecord)));
            moves += kept.size();
            for (const TMoveRecord& m : kept)
                movePixels += PixelsOf(m);
        }
        const std::vector<TAreaRecord>& changed = watcher.Areas();
        const auto count = static_cast<std::uint32_t>(changed.size());
        out.write(reinterpret_cast<const char*>(&count), sizeof count);
        out.write(reinterpret_cast<const char*>(changed.data()),
            static_cast<std::streamsize>(changed.size() * sizeof(TAreaRecord)));
        std::uint64_t framePixels = 0;
        for (const TAreaRecord& a : changed) {
            const int w = a.Right - a.Left;
            rows.resize(static_cast<std::size_t>(w));
            for (int y = a.Top; y < a.Bottom; ++y) {
                const std::uint32_t* row = std::as_const(surface).Row(y) + a.Left;
                out.write(reinterpret_cast<const char*>(row), static_cast<std::streamsize>(w * sizeof(std::uint32_t)));
            }
            framePixels += PixelsOf(a);
            if ((a.Kinds & Bit(TSurfaceChange::TKind::Moved)) != 0) {
                ++movedAreas;
                movedPixels += PixelsOf(a);
            } else if (a.Kinds == Bit(TSurfaceChange::TKind::Blacked)) {
                ++blackedAreas;
                blackedPixels += PixelsOf(a);
            }
        }
        areas += changed.size();
        pixels += framePixels;
        largest = std::max(largest, framePixels);
    }
    surface.StopWatching(&watcher);
    out.close();
    if (!out) {
        std::fprintf(stderr, "tarvex-present-floor: writing '%s' failed\n", file);
        return 1;
    }
    const double n = frames;
    if (copies)
        std::printf("%.1f moves of %.0f pixels a frame, then ", static_cast<double>(moves) / frames,
            static_cast<double>(movePixels) / frames);
    std::printf("%dx%d, %d frames after %d, interval %d ms: %.1f areas and %.0f pixels a frame "
                "(moved or carried by a move %.1f areas, %.0f pixels; blacked %.1f, %.0f; drawn the rest); "
                "at most %llu pixels in a frame; %.1f MB of pixels\n",
        width, height, frames, warmUp, engine.Interval, static_cast<double>(areas) / n, static_cast<double>(pixels) / n,
        static_cast<double>(movedAreas) / n, static_cast<double>(movedPixels) / n,
        static_cast<double>(blackedAreas) / n, static_cast<double>(blackedPixels) / n,
        static_cast<unsigned long long>(largest), static_cast<double>(pixels) * 4 / 1e6);
    return 0;
}

volatile std::sig_atomic_t g_stop = 0;

void OnSignal(int) { g_stop = 1; }

struct TCloseDisplay {
    void operator()(Display* display) const { XCloseDisplay(display); }
};

// A shared-memory segment the server holds, marked for removal once it
// does, so that it goes with the process; detached and unmapped when it
// goes, before the display.
struct TSegment {
    explicit TSegment(Display* display)
        : Server(display)
    {
    }
    ~TSegment()
    {
        if (Attached) {
            XShmDetach(Server, &Info);
            XSync(Server, False);
        }
        if (Info.shmaddr != nullptr && Info.shmaddr != reinterpret_cast<char*>(-1))
            shmdt(Info.shmaddr);
    }
    TSegment(const TSegment&) = delete;
    TSegment& operator=(const TSegment&) = delete;

    Display* Server;
    XShmSegmentInfo Info {};
    bool Attached { false };
    std::size_t Size { 0 };
    std::size_t Used { 0 };
};

// An image header over pixels it does not own (a segment's).
struct TDestroyHeader {
    void operator()(XImage* image) const
    {
        image->data = nullptr;
        XDestroyImage(image);
    }
};

// An area to put: its own image header over its pixels in a segment.
struct TPut {
    std::unique_ptr<XImage, TDestroyHeader> Image;
    int X { 0 };
    int Y { 0 };
};

int Replay(int argc, char** argv)
{
    double seconds = 0;
    const char* file = nullptr;
    for (int i = 0; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--seconds" && i + 1 < argc)
            seconds = static_cast<double>(Number(arg, argv[++i], 1));
        else
            TakeFile(argv[i], file);
    }
    if (file == nullptr)
        Usage();

    std::ifstream in(file, std::ios::binary);
    THeader header {};
    if (!in.read(reinterpret_cast<char*>(&header), sizeof header) || std::memcmp(header.Magic, Magic, sizeof Magic) != 0
        || header.Frames <= 0) {
        std::fprintf(stderr, "tarvex-present-floor: '%s' is no recording\n", file);
        return 1;
    }

    const std::unique_ptr<Display, TCloseDisplay> connection(XOpenDisplay(nullptr));
    Display* display = connection.get();
    if (display == nullptr) {
        std::fprintf(stderr, "tarvex-present-floor: cannot open the display\n");
        return 1;
    }
    if (!XShmQueryExtension(display)) {
        std::fprintf(stderr, "tarvex-present-floor: the display has no MIT-SHM\n");
        return 1;
    }
    const int screen = DefaultScreen(display);
    Visual* visual = DefaultVisual(display, screen);
    const int depth = DefaultDepth(display, screen);
    const int completion = XShmGetEventBase(display) + ShmCompletion;

    // Every area's pixels, packed, in segments of up to 1 GiB (a put's
    // offset into its segment is 32 bits).
    constexpr std::size_t SegmentSize = std::size_t { 1 } << 30;
    std::vector<std::unique_ptr<TSegment>> segments;
    std::vector<std::vector<TPut>> frames(static_cast<std::size_t>(header.Frames));
    std::vector<std::vector<TMoveRecord>> frameMoves(static_cast<std::size_t>(header.Frames));
    std::vector<TAreaRecord> records;
    std::uint64_t pixels = 0;
    std::uint64_t areas = 0;
    std::uint64_t moves = 0;
    for (std::size_t f = 0; f < frames.size(); ++f) {
        std::vector<TPut>& frame = frames[f];
        std::uint32_t count = 0;
        if (header.Copies != 0) {
            in.read(reinterpret_cast<char*>(&count), sizeof count);
            frameMoves[f].resize(count);
            in.read(reinterpret_cast<char*>(frameMoves[f].data()),
                static_cast<std::streamsize>(count * sizeof(TMoveRecord)));
            moves += count;
        }
        in.read(reinterpret_cast<char*>(&count), sizeof count);
        records.resize(count);
        in.read(reinterpret_cast<char*>(records.data()), static_cast<std::streamsize>(count * sizeof(TAreaRecord)));
        if (!in) {
            std::fprintf(stderr, "tarvex-present-floor: '%s' ends early\n", file);
            return 1;
        }
        for (const TAreaRecord& a : records) {
            const int w = a.Right - a.Left;
            const int h = a.Bottom - a.Top;
            const std::size_t bytes = static_cast<std::size_t>(w) * h * 4;
            if (segments.empty() || segments.back()->Used + bytes > segments.back()->Size) {
                auto segment = std::make_unique<TSegment>(display);
                segment->Size = std::max(SegmentSize, bytes);
                segment->Info.shmid = shmget(IPC_PRIVATE, segment->Size, IPC_CREAT | 0600);
                if (segment->Info.shmid < 0) {
                    std::perror("tarvex-present-floor: shmget");
                    return 1;
                }
                segment->Info.shmaddr = static_cast<char*>(shmat(segment->Info.shmid, nullptr, 0));
                if (segment->Info.shmaddr == reinterpret_cast<char*>(-1)) {
                    std::perror("tarvex-present-floor: shmat");
                    shmctl(segment->Info.shmid, IPC_RMID, nullptr);
                    return 1;
                }
                segment->Info.readOnly = True;
                segment->Attached = XShmAttach(display, &segment->Info) != 0;
                XSync(display, False);
                shmctl(segment->Info.shmid, IPC_RMID, nullptr);
                if (!segment->Attached) {
                    std::fprintf(stderr, "tarvex-present-floor: the server cannot attach a segment\n");
                    return 1;
                }
                segments.push_back(std::move(segment));
            }
            TSegment& segment = *segments.back();
            char* at = segment.Info.shmaddr + segment.Used;
            in.read(at, static_cast<std::streamsize>(bytes));
            std::unique_ptr<XImage, TDestroyHeader> image(XShmCreateImage(display, visual, static_cast<unsigned>(depth),
                ZPixmap, at, &segment.Info, static_cast<unsigned>(w), static_cast<unsigned>(h)));
            if (image == nullptr || image->bits_per_pixel != 32 || image->bytes_per_line != w * 4) {
                std::fprintf(stderr, "tarvex-present-floor: the display's pixels are not 32-bit\n");
                return 1;
            }
            frame.push_back(TPut { std::move(image), a.Left, a.Top });
            // Rounded up to a cache line, as the areas would be kept apart.
            segment.Used += (bytes + 63) / 64 * 64;
            pixels += static_cast<std::uint64_t>(w) * h;
            ++areas;
        }
        if (!in) {
            std::fprintf(stderr, "tarvex-present-floor: '%s' ends early\n", file);
            return 1;
        }
    }
    in.close();

    XSetWindowAttributes attributes {};
    attributes.override_redirect = True;
    attributes.background_pixmap = None;
    const Window window = XCreateWindow(display, RootWindow(display, screen), 0, 0, static_cast<unsigned>(header.Width),
        static_cast<unsigned>(header.Height), 0, CopyFromParent, InputOutput, CopyFromParent,
        CWOverrideRedirect | CWBackPixmap, &attributes);
    XMapWindow(display, window);
    const GC gc = XCreateGC(display, window, 0, nullptr);
    XSetGraphicsExposures(display, gc, False);
    XSync(display, False);

    // One pass over every frame before the timed part, so that the server
    // has faulted in its mapping of each segment's pages.
    for (std::size_t f = 0; f < frames.size(); ++f) {
        for (const TPut& put : frames[f])
            XShmPutImage(display, window, gc, put.Image.get(), 0, 0, put.X, put.Y,
                static_cast<unsigned>(put.Image->width), static_cast<unsigned>(put.Image->height), False);
        XSync(display, False);
    }

    std::signal(SIGTERM, OnSignal);
    std::signal(SIGINT, OnSignal);
    std::printf(
        "ready: %zu frames, %.1f moves, %.1f areas and %.0f pixels a frame, %zu segment(s), %.1f MB, interval %d ms\n",
        frames.size(), static_cast<double>(moves) / static_cast<double>(frames.size()),
        static_cast<double>(areas) / static_cast<double>(frames.size()),
        static_cast<double>(pixels) / static_cast<double>(frames.size()), segments.size(),
        static_cast<double>(pixels) * 4 / 1e6, header.IntervalMs);
    std::fflush(stdout);

    // The saver's pace: after each frame the worker pauses the interval,
    // less the whole milliseconds the frame took to send.
    const TClock::time_point start = TClock::now();
    const TClock::time_point end = start
        + std::chrono::duration_cast<TClock::duration>(std::chrono::duration<double>(seconds > 0 ? seconds : 1e9));
    TClock::duration credit {};
    bool waiting = false;
    long long sent = 0;
    long long waited = 0;
    std::size_t next = 0;
    while (g_stop == 0 && TClock::now() < end) {
        const TClock::time_point frameStart = TClock::now();
        if (waiting) {
            XEvent done {};
            if (XCheckTypedEvent(display, completion, &done) == False) {
                ++waited;
                XIfEvent(
                    display, &done,
                    [](Display*, XEvent* event, XPointer type) {
                        return event->type == *reinterpret_cast<int*>(type) ? True : False;
                    },
                    reinterpret_cast<XPointer>(const_cast<int*>(&completion)));
            }
            waiting = false;
        }
        for (const TMoveRecord& m : frameMoves[next])
            XCopyArea(display, window, window, gc, m.Left, m.Top, static_cast<unsigned>(m.Right - m.Left),
                static_cast<unsigned>(m.Bottom - m.Top), m.DestX, m.DestY);
        const std::vector<TPut>& frame = frames[next];
        for (std::size_t i = 0; i < frame.size(); ++i) {
            const TPut& put = frame[i];
            const bool last = i + 1 == frame.size();
            XShmPutImage(display, window, gc, put.Image.get(), 0, 0, put.X, put.Y,
                static_cast<unsigned>(put.Image->width), static_cast<unsigned>(put.Image->height), last ? True : False);
        }
        waiting = !frame.empty();
        XFlush(display);
        ++sent;
        next = (next + 1) % frames.size();

        credit += TClock::now() - frameStart;
        const auto creditMs = std::chrono::duration_cast<std::chrono::milliseconds>(credit).count();
        const int taken = static_cast<int>(std::min<long long>(creditMs, header.IntervalMs));
        credit -= std::chrono::milliseconds(taken);
        if (header.IntervalMs - taken > 0)
            poll(nullptr, 0, header.IntervalMs - taken);
    }
    const double elapsed = std::chrono::duration<double>(TClock::now() - start).count();
    XSync(display, False);
    std::printf("sent %lld frames in %.1f s, %.1f per second; %lld waited for their last put's completion\n", sent,
        elapsed, static_cast<double>(sent) / elapsed, waited);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
        Usage();
    const std::string_view mode = argv[1];
    try {
        if (mode == "record")
            return Record(argc - 2, argv + 2);
        if (mode == "replay")
            return Replay(argc - 2, argv + 2);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "tarvex-present-floor: %s\n", error.what());
        return 1;
    }
    Usage();
}
