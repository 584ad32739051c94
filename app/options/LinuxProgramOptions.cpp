#include "app/ProgramOptions.h"

#include <utility>

namespace Tarvex {

namespace {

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
                              "Settings for this run only; the stored settings stay as they are:\n";

} // namespace

// xscreensaver's way: an option per setting, --help and --version.
TProgramOptions ReadProgramOptions(std::vector<std::string> arguments)
{
    Settings::TOptionReading reading = Settings::ReadSettingOptions(arguments);
    if (!reading.Error.empty())
        return TProgramOptions { {}, {}, 2, "tarvex: " + reading.Error + "\n" };
    if (reading.Help)
        return TProgramOptions { {}, {}, 0,
            std::string(Usage) + Settings::SettingOptionsHelp() + "\n  --help                        this text\n"
                + "  --version                     the version\n" };
    if (reading.Version)
        return TProgramOptions { {}, {}, 0, "tarvex " TARVEX_VERSION "\n" };
    return TProgramOptions { std::move(reading.Rest), std::move(reading.Overrides), std::nullopt, {} };
}

} // namespace Tarvex
