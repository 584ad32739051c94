#pragma once

#include "platform/core/WindowHandle.h"

#include <optional>
#include <string>
#include <vector>

namespace Tarvex {

// How the program starts on X, from its command line: the switches as the
// host reads them, and what the backend must know before the host runs.
struct TX11CommandLine {
    std::vector<std::string> Arguments;
    // The configuration dialog (and any mode the host answers with it)
    // needs the widget toolkit; the rain modes need X alone.
    bool Dialog { false };
    // xscreensaver's modes: the rain fills the window it is given and
    // follows its size.
    bool FollowParentSize { false };
    // "--root" without $XSCREENSAVER_WINDOW: the preview of the root
    // window, whose id only the display knows (see WithRoot).
    bool OnRootWindow { false };

    // The host's switches once the root window's id is known.
    std::vector<std::string> WithRoot(TWindowHandle root) const;
};

// Windows' switches pass as they are ("-save" too, as a first argument),
// except that a /p window id may be written in hexadecimal ("0x..."), which
// becomes the decimal number the host reads. xscreensaver's "--root" (the
// window $XSCREENSAVER_WINDOW names, else root) and "--window-id ID", with
// one dash or two, become the preview of that window; given both, the
// window id wins. screenSaverWindow is $XSCREENSAVER_WINDOW, or nothing.
// Any other option, a window id that is no number, or a switch beside
// xscreensaver's mode throws ECommandLine, before anything is opened.
TX11CommandLine ReadX11CommandLine(
    std::vector<std::string> arguments, const std::optional<std::string>& screenSaverWindow);

} // namespace Tarvex
