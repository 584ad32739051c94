#include "tools/record/SettingsSource.h"

#include "platform/linux/RegFileStore.h"
#include "tools/record/RecordError.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

namespace Tarvex {

namespace {

std::unique_ptr<TMemoryRegistryStore> FromRegFile(const std::filesystem::path& file)
{
    auto cannotRead = [&](const std::string& why) {
        return ERecordError(TExitCode::FileError, "cannot read settings '" + file.string() + "': " + why);
    };
    std::error_code status;
    if (!std::filesystem::is_regular_file(file, status))
        throw cannotRead(status ? status.message() : "not a regular file");
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw cannotRead(std::strerror(errno));
    std::string text { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
    if (in.bad())
        throw cannotRead(std::strerror(errno));

    auto store = std::make_unique<TMemoryRegistryStore>();
    std::string error;
    if (!ParseRegFile(text, *store, error))
        throw ERecordError(TExitCode::FileError, "cannot use settings '" + file.string() + "': " + error);
    return store;
}

// The file store writes itself back on every change; the engine works on a
// plain copy, so that no run of the recorder can touch the user's file.
std::unique_ptr<TMemoryRegistryStore> CopyOf(const TMemoryRegistryStore& source)
{
    auto copy = std::make_unique<TMemoryRegistryStore>();
    for (const auto& [upperPath, key] : source.Keys()) {
        copy->OpenKey(key.Path, true);
        for (const auto& [upperName, value] : key.Values)
            copy->Put(key.Path, key.Names.at(upperName), value);
    }
    return copy;
}

} // namespace

std::unique_ptr<TMemoryRegistryStore> LoadRecordSettings(
    const std::optional<std::filesystem::path>& settingsFile, std::ostream& errors)
{
    if (settingsFile)
        return FromRegFile(*settingsFile);

    std::filesystem::path own = TRegFileStore::DefaultPath();
    std::error_code ignored;
    if (!std::filesystem::exists(own, ignored))
        return std::make_unique<TMemoryRegistryStore>();
    TRegFileStore fileStore(own, errors);
    return CopyOf(fileStore);
}

} // namespace Tarvex
