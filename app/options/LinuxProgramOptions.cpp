/*
 * Turns the command line into a TProgramOptions on Linux. The setting options are taken out first;
 * an error, a help request or a version request then ends the reading early with a number and a
 * text to print. Otherwise the arguments left over go on to the caller with the overrides and the
 * base they lie over, which depends on whether those arguments name an xscreensaver mode.
 */
#include "app/ProgramOptions.h"

#include <string_view>
#include <utility>

namespace Tarvex {

namespace {

// Ends in a colon because ReadProgramOptions appends the list of setting options straight after
// it.
constexpr const char* Usage = "Usage: tarvex [MODE] [OPTION]...\n"
                              "The digital rain, as a screen saver.\n"
                              "\n"
                              "Modes:\n"
                              "  /s                            full screen\n"
                              "  /c                            the settings dialog (also with no mode)\n"
                              "  /p ID                         a small preview in the window ID\n"
                              "  /a                            the rain in a window, until Escape\n"
                              "  --root                        on the window $XSCREENSAVER_WINDOW names, else the "
                              "root window\n"
                              "  --window-id ID                in the window ID, following its size\n"
                              "  (IDs in decimal or 0x hexadecimal)\n"
                              "\n"
                              "Display (by default Wayland where $WAYLAND_DISPLAY is set, else X; X for\n"
                              "--root and --window-id):\n"
                              "  --x11                         on the X display $DISPLAY names\n"
                              "  --wayland                     on the Wayland compositor; no preview there\n"
                              "\n"
                              "Settings for this run only; the stored settings stay as they are. With\n"
                              "--root or --window-id a setting not given takes its first-use value,\n"
                              "otherwise the stored one:\n";

// xscreensaver's modes, "--root" and "--window-id", with one dash or two
// (the platform reads them; a line it refuses never runs).
bool NamesXScreenSaverMode(const std::vector<std::string>& arguments)
{
    for (std::string_view argument : arguments) {
        // Passes over modes such as "/s" and an ID given as an argument of its own.
        if (!argument.starts_with('-'))
            continue;
        // At most two dashes go: "-root" and "--root" both become "root", while "---root" becomes
        // "-root" and does not match.
        argument.remove_prefix(argument.starts_with("--") ? 2 : 1);
        // "--window-id=0x1a" is cut to "window-id"; with no '=' find gives npos and the whole name
        // stays.
        argument = argument.substr(0, argument.find('='));
        if (argument == "root" || argument == "window-id")
            return true;
    }
    return false;
}

} // namespace

// xscreensaver's way: an option per setting, --help and --version. In
// xscreensaver's modes the options lie over the first-use values, which
// tarvex.xml gives as its defaults; in the saver's own, over the record.
TProgramOptions ReadProgramOptions(std::vector<std::string> arguments)
{
    Settings::TOptionReading reading = Settings::ReadSettingOptions(arguments);
    // Tested before help and version, so a bad option beside --help still gives the error and 2.
    if (!reading.Error.empty())
        return TProgramOptions { {}, {}, 2, "tarvex: " + reading.Error + "\n" };
    if (reading.Help)
        return TProgramOptions { {}, {}, 0,
            std::string(Usage) + Settings::SettingOptionsHelp() + "\n  --help                        this text\n"
                + "  --version                     the version\n" };
    if (reading.Version)
        return TProgramOptions { {}, {}, 0, "tarvex " TARVEX_VERSION "\n" };
    // Has to be settled before the return below moves reading.Rest away.
    const Settings::TOverrideBase base =
        NamesXScreenSaverMode(reading.Rest) ? Settings::TOverrideBase::FirstUse : Settings::TOverrideBase::StoredRecord;
    // The nullopt, where the early returns hold 2 or 0, marks a line that was read through.
    return TProgramOptions { std::move(reading.Rest), { base, std::move(reading.Overrides) }, std::nullopt, {} };
}

} // namespace Tarvex
