// The .reg file reader: any text is read or refused with its line, and
// whatever it reads comes back the same through the writer.

#include "fuzz/FuzzInput.h"
#include "platform/linux/RegFileStore.h"

namespace {

// The same keys with the same values. A key that only holds other keys is
// not written on its own (it comes back with them), so its spelling may come
// back as one of theirs: key paths compare without regard to case there.
bool SameStore(const Tarvex::TMemoryRegistryStore& a, const Tarvex::TMemoryRegistryStore& b)
{
    if (a.Keys().size() != b.Keys().size())
        return false;
    for (const auto& [upperPath, key] : a.Keys()) {
        const auto other = b.Keys().find(upperPath);
        if (other == b.Keys().end() || other->second.Values != key.Values || other->second.Names != key.Names)
            return false;
        if (!key.Values.empty() && other->second.Path != key.Path)
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace Tarvex;
    TMemoryRegistryStore store;
    std::string error;
    if (!ParseRegFile(Fuzz::TextOf(data, size), store, error)) {
        Fuzz::Check(store.Keys().empty(), "a refused file leaves the store empty");
        Fuzz::Check(error.starts_with("line "), "a refusal names its line");
        return 0;
    }
    const std::string text = FormatRegFile(store);
    TMemoryRegistryStore again;
    std::string againError;
    Fuzz::Check(ParseRegFile(text, again, againError), "what the writer writes, the reader reads");
    Fuzz::Check(SameStore(store, again), "the writer's text reads back as the same store");
    Fuzz::Check(FormatRegFile(again) == text, "the same store is written as the same text");
    return 0;
}
