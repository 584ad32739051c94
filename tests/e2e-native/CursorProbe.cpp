// Tells whether the pointer shows: prints how many pixels of the cursor
// image the display draws now are not fully transparent (0 for a hidden
// cursor), as "opaque=N".
//
//   e2e_cursor_probe        (DISPLAY names the display)

#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>

#include <cstdio>
#include <memory>

namespace {

struct TCloseDisplay {
    void operator()(Display* display) const { XCloseDisplay(display); }
};

struct TFreeImage {
    void operator()(XFixesCursorImage* image) const { XFree(image); }
};

} // namespace

int main()
{
    const std::unique_ptr<Display, TCloseDisplay> display(XOpenDisplay(nullptr));
    if (!display) {
        std::fprintf(stderr, "e2e_cursor_probe: cannot open the display\n");
        return 1;
    }
    int eventBase = 0;
    int errorBase = 0;
    if (!XFixesQueryExtension(display.get(), &eventBase, &errorBase)) {
        std::fprintf(stderr, "e2e_cursor_probe: the display has no XFIXES extension\n");
        return 1;
    }
    const std::unique_ptr<XFixesCursorImage, TFreeImage> image(XFixesGetCursorImage(display.get()));
    if (!image) {
        std::fprintf(stderr, "e2e_cursor_probe: the display gave no cursor image\n");
        return 1;
    }
    long opaque = 0;
    const long count = static_cast<long>(image->width) * image->height;
    // Each pixel is ARGB in an unsigned long, whatever that type's width.
    for (long i = 0; i < count; ++i)
        if ((image->pixels[i] >> 24) & 0xFF)
            ++opaque;
    std::printf("opaque=%ld\n", opaque);
    return 0;
}
