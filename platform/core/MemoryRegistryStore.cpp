/*
 * Keeps a registry hive as one flat map from upper-cased full path to key, which makes lookups
 * ignore ASCII case. An opened key comes back to the store by path for each read and write, so the
 * store must outlive it. Edits change the map first, then ask CommitChange, and put the old state
 * back when that is refused. Inside a batch CommitChange agrees at once, and the outermost
 * EndBatch either commits everything or restores the snapshot BeginBatch took.
 */
#include "platform/core/MemoryRegistryStore.h"

#include "platform/core/AsciiText.h"

#include <utility>

namespace Tarvex {

// A key handed out by OpenKey. It holds the path, not the key itself, so a
// key removed from under it simply reads as empty and refuses writes.
class TMemoryRegistryKey final : public TRegistryKey {
public:
    TMemoryRegistryKey(TMemoryRegistryStore& store, std::string path)
        : m_store(store)
        , m_path(std::move(path))
    {
    }

    std::optional<TRegValue> Query(std::string_view name) const override { return m_store.Get(m_path, name); }

    bool Set(std::string_view name, const TRegValue& value) override
    {
        return m_store.Change(m_path, name, value, false);
    }

private:
    TMemoryRegistryStore& m_store;
    std::string m_path;
};

std::unique_ptr<TRegistryKey> TMemoryRegistryStore::OpenKey(std::string_view path, bool canCreate)
{
    std::string upper = AsciiUppered(path);
    // Tested before the lookup, so a denied key stays shut even when it exists. Only the exact
    // path matches; keys below it still open.
    if (m_denied.contains(upper))
        return nullptr;
    if (!m_keys.contains(upper)) {
        if (!canCreate)
            return nullptr;
        const std::vector<std::string> created = CreateKeys(path);
        if (!CommitChange()) {
            // Erases just the keys this call made; parents that existed before stay.
            for (const std::string& key : created)
                m_keys.erase(key);
            return nullptr;
        }
    }
    return std::make_unique<TMemoryRegistryKey>(*this, std::move(upper));
}

void TMemoryRegistryStore::BeginBatch()
{
    if (m_batchDepth++ > 0)
        return;
    // Taken at the outermost level only: a snapshot from a nested batch would already contain the
    // outer batch's edits and could not undo them.
    m_beforeBatch = m_keys;
    m_batchChanged = false;
}

bool TMemoryRegistryStore::EndBatch(std::string& failure)
{
    // An end without a begin leaves the depth at 0. With two batches open, the first end takes the
    // depth from 2 to 1 and returns without committing.
    if (m_batchDepth == 0 || --m_batchDepth > 0)
        return true;
    std::map<std::string, TKey, std::less<>> before = std::exchange(m_beforeBatch, {});
    // A batch that changed nothing skips Commit and so cannot fail.
    if (!std::exchange(m_batchChanged, false) || Commit())
        return true;
    m_keys = std::move(before);
    failure = CommitFailure();
    return false;
}

bool TMemoryRegistryStore::CommitChange()
{
    if (m_batchDepth == 0)
        return Commit();
    // Answering true keeps the caller from undoing its edit; a failed commit shows up at the
    // outermost EndBatch instead.
    m_batchChanged = true;
    return true;
}

bool TMemoryRegistryStore::KeyExists(std::string_view path) const { return m_keys.contains(AsciiUppered(path)); }

std::optional<TRegValue> TMemoryRegistryStore::Get(std::string_view path, std::string_view name) const
{
    const auto key = m_keys.find(AsciiUppered(path));
    if (key == m_keys.end())
        return std::nullopt;
    const auto value = key->second.Values.find(AsciiUppered(name));
    if (value == key->second.Values.end())
        return std::nullopt;
    return value->second;
}

void TMemoryRegistryStore::Put(std::string_view path, std::string_view name, TRegValue value)
{
    Change(path, name, std::move(value), true);
}

void TMemoryRegistryStore::RemoveKey(std::string_view path)
{
    const std::string upper = AsciiUppered(path);
    // The trailing backslash limits the match to real descendants: removing A\B takes A\B\C but
    // leaves A\BC.
    const std::string below = upper + '\\';
    std::map<std::string, TKey, std::less<>> removed;
    for (auto key = m_keys.begin(); key != m_keys.end();) {
        if (key->first == upper || key->first.starts_with(below))
            removed.insert(m_keys.extract(key++));
        else
            ++key;
    }
    if (removed.empty() || CommitChange())
        return;
    // Moves the extracted nodes back, values and spellings included.
    m_keys.merge(removed);
}

void TMemoryRegistryStore::RemoveValue(std::string_view path, std::string_view name)
{
    const auto key = m_keys.find(AsciiUppered(path));
    if (key == m_keys.end())
        return;
    const std::string upperName = AsciiUppered(name);
    auto value = key->second.Values.extract(upperName);
    if (value.empty())
        return;
    // The stored spelling leaves with the value, so a later write under this name records its own.
    auto spelling = key->second.Names.extract(upperName);
    if (CommitChange())
        return;
    key->second.Values.insert(std::move(value));
    if (!spelling.empty())
        key->second.Names.insert(std::move(spelling));
}

void TMemoryRegistryStore::DenyOpen(std::string_view path) { m_denied.insert(AsciiUppered(path)); }

void TMemoryRegistryStore::FailWritesOf(std::string_view name) { m_failingNames.insert(AsciiUppered(name)); }

std::vector<std::string> TMemoryRegistryStore::CreateKeys(std::string_view path)
{
    std::vector<std::string> created;
    for (std::size_t from = 0;;) {
        const std::size_t end = path.find('\\', from);
        // Each round takes a longer prefix: for A\B\C these are A, A\B and A\B\C. At the last one
        // end is npos, which makes substr return the whole path.
        const std::string_view prefix = path.substr(0, end);
        std::string upper = AsciiUppered(prefix);
        if (!m_keys.contains(upper)) {
            m_keys.emplace(upper, TKey { std::string(prefix), {}, {} });
            created.push_back(std::move(upper));
        }
        if (end == std::string_view::npos)
            return created;
        from = end + 1;
    }
}

bool TMemoryRegistryStore::Change(std::string_view path, std::string_view name, TRegValue value, bool isPut)
{
    const std::string upperName = AsciiUppered(name);
    if (!isPut && m_failingNames.contains(upperName))
        return false;

    std::vector<std::string> created;
    auto keyPos = m_keys.find(AsciiUppered(path));
    if (keyPos == m_keys.end()) {
        // Through an open key this means the key was removed meanwhile.
        if (!isPut)
            return false;
        created = CreateKeys(path);
        keyPos = m_keys.find(AsciiUppered(path));
    }
    TKey& key = keyPos->second;

    std::optional<TRegValue> previous;
    if (const auto old = key.Values.find(upperName); old != key.Values.end())
        previous = old->second;
    key.Values.insert_or_assign(upperName, std::move(value));
    // Keeps the spelling of the first write; overwriting a value under another case does not
    // change it.
    key.Names.try_emplace(upperName, name);
    if (CommitChange())
        return true;

    // An overwritten value gets its old data back, its spelling never having changed. A new one
    // disappears from both maps, followed by any keys made for it.
    if (previous) {
        key.Values.insert_or_assign(upperName, std::move(*previous));
    } else {
        key.Values.erase(upperName);
        key.Names.erase(upperName);
    }
    for (const std::string& createdKey : created)
        m_keys.erase(createdKey);
    return false;
}

} // namespace Tarvex
