#pragma once

#include <string>
#include <vector>

namespace Tarvex {

enum class TDesktopBackend { X11, Wayland };

struct TBackendChoice {
    TDesktopBackend Backend { TDesktopBackend::X11 };
    // The command line without the options that chose.
    std::vector<std::string> Arguments;
};

// Which display the Linux program draws on: "--x11" or "--wayland" (one
// dash or two) as given; else X for xscreensaver's --root and --window-id,
// which name X windows; else Wayland where $WAYLAND_DISPLAY names a
// compositor (waylandDisplay) and the program has the backend
// (waylandBuilt); else X. Both options, --wayland beside an X mode, or
// --wayland in a program without it throw ECommandLine.
TBackendChoice ChooseDesktopBackend(std::vector<std::string> arguments, bool waylandDisplay, bool waylandBuilt);

} // namespace Tarvex
