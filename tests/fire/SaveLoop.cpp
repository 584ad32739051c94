// Saves the settings record into a .reg file the way the configuration
// dialog's OK does, over and over, for the scripts that kill it or race two
// of it (tests/fire/settings-under-fire.sh); and tells which of its two
// records a file holds.

#include "platform/core/Registry.h"
#include "platform/linux/RegFileStore.h"
#include "settings/RecordWriter.h"

#include <cstdlib>
#include <exception>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>

namespace {

using namespace Tarvex;
using Settings::TRecord;

// Two records that differ in every value, so that any mix of them shows.
TRecord MakeRecord(bool first)
{
    TRecord record;
    for (const Settings::TValueSpec& entry : Settings::Values) {
        const auto index = static_cast<std::size_t>(entry.Setting);
        switch (entry.Kind) {
        case Settings::TValueKind::vkInteger:
            record[index] = static_cast<std::int32_t>(first ? index + 1 : 100 + index);
            break;
        case Settings::TValueKind::vkBoolean:
            record[index] = first;
            break;
        case Settings::TValueKind::vkString:
            record[index] = std::string(first ? "ALPHA-" : "BRAVO-") + std::string(entry.Name)
                + std::string(200, first ? 'a' : 'b');
            break;
        }
    }
    return record;
}

// A fresh store for every save, as each run of the dialog reads the file
// before its OK writes it.
bool Save(const std::string& file, const TRecord& record)
{
    try {
        TRegFileStore store(file, std::cerr);
        if (Settings::WriteRecord(store, record))
            return true;
        std::cerr << "fire_save_loop: the settings key could not be made in " << file << '\n';
    } catch (const std::exception& error) {
        std::cerr << "fire_save_loop: " << error.what() << '\n';
    }
    return false;
}

// "a" or "b" for a file holding one of the two records whole.
std::string Which(const std::string& file)
{
    std::ostringstream problems;
    TRegFileStore store(file, problems);
    if (!problems.str().empty())
        return "unreadable: " + problems.str();
    TRegistry registry(store);
    if (!registry.OpenKey(Settings::KeyPath, false))
        return "no record";
    const TRecord a = MakeRecord(true);
    const TRecord b = MakeRecord(false);
    std::size_t fromA = 0;
    std::size_t fromB = 0;
    try {
        for (const Settings::TValueSpec& entry : Settings::Values) {
            const Settings::TRecordValue value = Settings::ReadSetting(registry, entry.Setting);
            const auto index = static_cast<std::size_t>(entry.Setting);
            fromA += value == a[index];
            fromB += value == b[index];
        }
    } catch (const std::exception& error) {
        return std::string("incomplete: ") + error.what();
    }
    if (fromA == Settings::Values.size())
        return "a";
    if (fromB == Settings::Values.size())
        return "b";
    return "mixed: " + std::to_string(fromA) + " values of a, " + std::to_string(fromB) + " of b";
}

int Usage()
{
    std::cerr << "usage: fire_save_loop alternate FILE [COUNT]   save a and b in turn, COUNT saves or for ever\n"
                 "       fire_save_loop save FILE a|b [COUNT]    save one record COUNT times (1)\n"
                 "       fire_save_loop check FILE               print a or b, or what is wrong (status 1)\n";
    return 64;
}

long Count(int argc, char** argv, int at, long otherwise) { return argc > at ? std::atol(argv[at]) : otherwise; }

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3)
        return Usage();
    const std::string_view mode = argv[1];
    const std::string file = argv[2];
    if (mode == "alternate") {
        const TRecord records[] = { MakeRecord(true), MakeRecord(false) };
        // The first save changes the file, so that a kill during it shows.
        const long first = Which(file) == "a" ? 1 : 0;
        const long count = Count(argc, argv, 3, 0);
        for (long i = 0; count == 0 || i < count; ++i)
            if (!Save(file, records[(first + i) % 2]))
                return 2;
        return 0;
    }
    if (mode == "save" && argc >= 4) {
        const std::string_view which = argv[3];
        if (which != "a" && which != "b")
            return Usage();
        const TRecord record = MakeRecord(which == "a");
        const long count = Count(argc, argv, 4, 1);
        for (long i = 0; i < count; ++i)
            if (!Save(file, record))
                return 2;
        return 0;
    }
    if (mode == "check") {
        const std::string found = Which(file);
        std::cout << found << '\n';
        return found == "a" || found == "b" ? 0 : 1;
    }
    return Usage();
}
