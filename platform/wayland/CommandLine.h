#pragma once

#include "platform/x11/CommandLine.h"

#include <string>
#include <vector>

namespace Tarvex {

// How the program starts on Wayland: the switches as on X (the same
// reading), less what needs another program's window, which no Wayland
// client can reach: a preview (/p) and xscreensaver's --root and
// --window-id throw ECommandLine with one line that says so.
TX11CommandLine ReadWaylandCommandLine(std::vector<std::string> arguments);

} // namespace Tarvex
