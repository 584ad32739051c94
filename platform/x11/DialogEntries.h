#pragma once

#include <memory>

namespace Tarvex {

class TDialogs;
class TMainThreadQueue;
class TTermination;
class TX11Toolkit;
class TX11Win32Api;

// What the dialog module (the Qt half of the desktop backend) gives the
// program, under one symbol. Program and module come from the same build:
// the module calls back into the program's own code, which it exports.
struct TX11DialogEntries {
    // The dialog modes (/c, no switch): forms as Qt widgets, Qt's loop and
    // its message boxes.
    std::unique_ptr<TX11Toolkit> (*MakeDialogToolkit)(
        TX11Win32Api& api, TTermination& termination, TMainThreadQueue& mainThread) { nullptr };
    // Qt's message boxes alone, for a rain mode; Qt starts with the first.
    std::unique_ptr<TDialogs> (*MakeMessageBoxes)() { nullptr };
};

inline constexpr const char* DialogEntriesSymbol = "TarvexDialogEntries";

} // namespace Tarvex
