#pragma once

#include "settings/RecordValue.h"
#include "settings/SettingsRecord.h"

#include <string>
#include <vector>

namespace Tarvex::Settings {

// One setting given on the command line, for one run.
struct TOverride {
    TSetting Setting { TSetting::FirstUse };
    TRecordValue Value;
    friend bool operator==(const TOverride&, const TOverride&) = default;
};

// What the settings given for a run lie over.
enum class TOverrideBase {
    // The record as stored: the saver's own modes, whose settings the
    // dialog keeps.
    StoredRecord,
    // The engine's first-use values, whatever is stored: xscreensaver's
    // modes, whose settings page gives no option for a control left at its
    // default, as every hack's options lie over its own defaults.
    FirstUse,
};

// The settings of one run: the ones given, in order (the last of one
// setting wins), over their base.
struct TOverrides {
    TOverrideBase Base { TOverrideBase::StoredRecord };
    std::vector<TOverride> Given;
};

// A command line with its settings options taken out.
struct TOptionReading {
    // Every other argument, in order.
    std::vector<std::string> Rest;
    // In the order given; the last of one setting wins.
    std::vector<TOverride> Overrides;
    bool Help { false };
    bool Version { false };
    // One line naming the option at fault and what it takes; empty when none.
    std::string Error;
};

// Options have one dash or two, and take their value as the next argument
// or after "=" ("--speed 3", "-speed=3"); a flag is turned off with "no-"
// ("--no-mirror"). Numbers must lie in the range the record is written in.
// Reading stops at the first fault.
TOptionReading ReadSettingOptions(const std::vector<std::string>& arguments);

// The settings options and what each takes, one per line, for --help.
std::string SettingOptionsHelp();

} // namespace Tarvex::Settings
