// What xscreensaver-settings makes of packaging/linux/tarvex.xml, and what
// then runs. The settings page writes a hack's command line as its command
// plus one option per control away from the XML's default; the engine must
// run what the page shows, whatever the settings file holds.

#include "app/AppTestSupport.h"
#include "app/ProgramOptions.h"
#include "app/SettingOverrides.h"
#include "engine/BitmapTarget.h"
#include "engine/Unit2.h"

#include <QByteArray>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>

namespace Tarvex::Testing {
namespace {

using TAttributes = std::map<std::string, std::string>;

struct TControl {
    std::string Tag;
    TAttributes Attributes;
    // A select's options, in order.
    std::vector<TAttributes> Options;

    std::string Get(const std::string& name) const
    {
        const auto found = Attributes.find(name);
        return found == Attributes.end() ? std::string() : found->second;
    }
};

struct TPage {
    std::string Command;
    std::vector<TControl> Controls;
};

TAttributes AttributesOf(const QXmlStreamReader& reader)
{
    TAttributes attributes;
    for (const QXmlStreamAttribute& attribute : reader.attributes())
        attributes[attribute.name().toString().toStdString()] = attribute.value().toString().toStdString();
    return attributes;
}

TPage ReadPage()
{
    std::ifstream file(TARVEX_XSCREENSAVER_XML, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    const std::string bytes = text.str();
    QXmlStreamReader reader(QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
    TPage page;
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        const std::string tag = reader.name().toString().toStdString();
        if (tag == "command")
            page.Command = AttributesOf(reader)["arg"];
        else if (tag == "number" || tag == "boolean" || tag == "string" || tag == "select")
            page.Controls.push_back({ tag, AttributesOf(reader), {} });
        else if (tag == "option" && !page.Controls.empty())
            page.Controls.back().Options.push_back(AttributesOf(reader));
    }
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    return page;
}

// The words a shell makes of an option with its value put in for "%" (the
// settings page quotes the value so that it stays one word).
std::vector<std::string> Words(const std::string& option, const std::string& value = {})
{
    std::vector<std::string> words;
    std::istringstream in(option);
    for (std::string word; in >> word;)
        words.push_back(word == "%" ? value : word);
    return words;
}

// One position of a control: the words the settings page adds for it (none
// at the default), and the value that must then run, as text.
struct TChoice {
    std::vector<std::string> Words;
    std::string Runs;
    bool AtDefault { false };
};

std::string OnOff(bool on) { return on ? "on" : "off"; }

// Every position of a control, as the settings page reads the XML: a
// number's default is its "default"; a check box is on when setting it
// adds nothing; a select's default is its first option without arg-set; a
// text field is empty, which the label says what it runs as.
std::vector<TChoice> ChoicesOf(const TControl& control)
{
    std::vector<TChoice> choices;
    if (control.Tag == "number") {
        const int low = std::stoi(control.Get("low"));
        const int high = std::stoi(control.Get("high"));
        const int initial = std::stoi(control.Get("default"));
        for (int value = low; value <= high; ++value)
            choices.push_back(
                { value == initial ? std::vector<std::string>() : Words(control.Get("arg"), std::to_string(value)),
                    std::to_string(value), value == initial });
    } else if (control.Tag == "boolean") {
        const std::string set = control.Get("arg-set");
        const std::string unset = control.Get("arg-unset");
        const bool initial = set.empty();
        choices.push_back({ {}, OnOff(initial), true });
        choices.push_back({ Words(initial ? unset : set), OnOff(!initial), false });
    } else if (control.Tag == "string") {
        std::smatch empty;
        const std::string label = control.Get("_label");
        EXPECT_TRUE(std::regex_search(label, empty, std::regex(R"(\(empty: (.+)\)$)")))
            << control.Get("id") << ": the label '" << label << "' does not say what an empty field runs as";
        choices.push_back({ {}, empty.empty() ? std::string("?") : empty[1].str(), true });
        for (const char* text : { "Tarvex 3 a-b", "x" })
            choices.push_back({ Words(control.Get("arg"), text), text, false });
    } else if (control.Tag == "select") {
        bool defaultSeen = false;
        for (const TAttributes& option : control.Options) {
            const auto set = option.find("arg-set");
            const bool atDefault = set == option.end() && !defaultSeen;
            defaultSeen = defaultSeen || atDefault;
            // "24-pixel cells": the size in pixels.
            const std::string pixels = std::to_string(std::stoi(option.at("_label")));
            choices.push_back(
                { set == option.end() ? std::vector<std::string>() : Words(set->second), pixels, atDefault });
        }
        EXPECT_TRUE(defaultSeen) << control.Get("id") << " has no default";
    }
    return choices;
}

// What the engine runs with, for each control by its id.
using TRead = std::function<std::string(const MoveTimer&)>;
TRead Number(std::int32_t MoveTimer::*field)
{
    return [field](const MoveTimer& e) { return std::to_string(e.*field); };
}
TRead Flag(bool MoveTimer::*field)
{
    return [field](const MoveTimer& e) { return OnOff(e.*field); };
}
TRead Text(std::string MoveTimer::*field)
{
    return [field](const MoveTimer& e) { return e.*field; };
}
const std::map<std::string, TRead> Runs {
    { "speed", Number(&MoveTimer::Speed) },
    { "tracers", Number(&MoveTimer::Tracers) },
    { "erasers", Number(&MoveTimer::Erasers) },
    { "density", Number(&MoveTimer::Density) },
    { "scrolling", Number(&MoveTimer::Scrolling) },
    { "shocks", Number(&MoveTimer::Shocks) },
    { "often", Number(&MoveTimer::CustomOften) },
    { "subtle", Number(&MoveTimer::CustomSubtle) },
    { "cellsize", Number(&MoveTimer::CellSize) },
    { "font", Text(&MoveTimer::FontName) },
    { "text", Text(&MoveTimer::CustomText) },
    { "bold", Flag(&MoveTimer::FontBold) },
    { "mirror", Flag(&MoveTimer::MirrorGlyphs) },
    { "flash", Flag(&MoveTimer::FontFlash) },
    { "idle", Flag(&MoveTimer::Idle) },
    { "digits", Flag(&MoveTimer::TextA1) },
    { "capitals", Flag(&MoveTimer::TextA2) },
    { "small", Flag(&MoveTimer::TextA3) },
    { "codes01", Flag(&MoveTimer::TextA4) },
    { "codes21", Flag(&MoveTimer::TextA5) },
    { "codes80", Flag(&MoveTimer::TextA6) },
    { "mix", Flag(&MoveTimer::TextA7) },
};

// Two stored records that differ from each other in every value, so that
// any value under test differs from at least one of them.
TStoredRecord LowRecord()
{
    TStoredRecord record;
    record.Set("FirstUse", 0).Set("CustomText", "STORED").Set("FontName", "Arial");
    for (const char* name : { "Speed", "Tracers", "Erasers", "Density", "Scrolling", "Shocks", "CustomSubtle",
             "CustomOften", "CellSize", "FontBold", "FontMirror", "FontFlash", "TextA1", "TextA2", "TextA3", "TextA4",
             "TextA5", "TextA6", "TextA7", "Idle" })
        record.Set(name, 0);
    return record;
}

TStoredRecord HighRecord()
{
    TStoredRecord record;
    record.Set("FirstUse", 0).Set("CustomText", "ALSO STORED").Set("FontName", "Tahoma");
    record.Set("Speed", 3).Set("Tracers", 5).Set("Erasers", 5).Set("Density", 9).Set("Scrolling", 5).Set("Shocks", 5);
    record.Set("CustomSubtle", 9).Set("CustomOften", 9).Set("CellSize", 7);
    for (const char* name : { "FontBold", "FontMirror", "FontFlash", "TextA1", "TextA2", "TextA3", "TextA4", "TextA5",
             "TextA6", "TextA7", "Idle" })
        record.Set(name, 1);
    return record;
}

class XScreenSaverXml : public ProgramFixture {
protected:
    // What runs, control by control, for a command line as the daemon or
    // the settings page starts it, over a stored record.
    std::map<std::string, std::string> RunsWith(const std::vector<std::string>& arguments, const TStoredRecord& stored)
    {
        Store.Clear();
        stored.StoreIn(Store);
        const TProgramOptions options = ReadProgramOptions(arguments);
        EXPECT_FALSE(options.ExitCode) << options.Output;
        TOverriddenPlatform platform(Platform, options.Overrides);
        TBitmapTarget target(platform.Glyphs(), ScreenWidth, ScreenHeight);
        MouseTravelBudget travel;
        MoveTimer engine(platform, target, travel);
        std::map<std::string, std::string> seen;
        for (const auto& [id, read] : Runs)
            seen[id] = read(engine);
        return seen;
    }

    const TPage Page { ReadPage() };
};

// The fixture's records reach the engine in the saver's own modes, in
// every setting: what the next test finds ignored was there to be read.
TEST_F(XScreenSaverXml, TheStoredRecordsRunInTheSaversOwnModes)
{
    const auto low = RunsWith({ "/p", "77" }, LowRecord());
    const auto high = RunsWith({ "/p", "77" }, HighRecord());
    for (const auto& [id, read] : Runs)
        EXPECT_NE(low.at(id), high.at(id)) << id;
    EXPECT_EQ(low.at("font"), "Arial");
    EXPECT_EQ(high.at("cellsize"), "90");
}

// Every control of the XML, at its default and at each other value: at the
// default the settings page writes no option and the default runs; at
// another value the option it writes makes that value run; never what is
// stored. Both as the daemon starts the hack and as the page previews it.
TEST_F(XScreenSaverXml, EveryControlRunsAsTheSettingsPageShowsIt)
{
    ASSERT_FALSE(Page.Command.empty());
    ASSERT_FALSE(Page.Controls.empty());
    std::set<std::string> reached;
    for (const TControl& control : Page.Controls) {
        const std::string id = control.Get("id");
        SCOPED_TRACE(id);
        ASSERT_TRUE(Runs.contains(id)) << "a control of no known setting";
        reached.insert(id);
        const std::vector<TChoice> choices = ChoicesOf(control);
        EXPECT_EQ(std::count_if(choices.begin(), choices.end(), [](const TChoice& c) { return c.AtDefault; }), 1);
        for (const TChoice& choice : choices) {
            std::vector<std::string> daemon = Words(Page.Command);
            daemon.insert(daemon.end(), choice.Words.begin(), choice.Words.end());
            std::vector<std::string> preview = daemon;
            preview.insert(preview.end(), { "--window-id", "0x600B16" });
            for (const auto& arguments : { daemon, preview })
                for (const TStoredRecord& stored : { LowRecord(), HighRecord() }) {
                    std::ostringstream line;
                    for (const std::string& word : arguments)
                        line << word << ' ';
                    EXPECT_EQ(RunsWith(arguments, stored).at(id), choice.Runs) << line.str();
                }
        }
    }
    EXPECT_EQ(reached.size(), Runs.size()) << "a setting without a control";
}

} // namespace
} // namespace Tarvex::Testing
