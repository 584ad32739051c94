#pragma once

#include "platform/core/RegistryStore.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace Tarvex {

// A registry hive in memory, for tests and as the working copy of the file
// store. Tests can make a key refuse to open or a value refuse to be stored.
class TMemoryRegistryStore : public TRegistryStore {
public:
    std::unique_ptr<TRegistryKey> OpenKey(std::string_view path, bool canCreate) override;
    // Inside a batch every change is kept and Commit waits for its end.
    void BeginBatch() override;
    bool EndBatch(std::string& failure) override;

    bool KeyExists(std::string_view path) const;
    std::optional<TRegValue> Get(std::string_view path, std::string_view name) const;
    // Direct edits for setting up a test or loading a file: the key is
    // created when missing and the fault injection below does not apply.
    // Each is a change like any other, so it is committed, and undone when
    // that fails.
    void Put(std::string_view path, std::string_view name, TRegValue value);
    // Removes the key with every key below it.
    void RemoveKey(std::string_view path);
    // Removes one value; nothing happens when it is not there.
    void RemoveValue(std::string_view path, std::string_view name);

    // Fault injection for tests.
    void DenyOpen(std::string_view path);
    void FailWritesOf(std::string_view name);

    // Every key with its values, keys and values in case-insensitive order.
    struct TKey {
        std::string Path;
        std::map<std::string, TRegValue, std::less<>> Values; // keyed by upper-cased name
        std::map<std::string, std::string, std::less<>> Names; // upper-cased name -> stored spelling
    };
    const std::map<std::string, TKey, std::less<>>& Keys() const { return m_keys; }
    void Clear() { m_keys.clear(); }

    // Called after every change to keys or values; false when the change
    // could not be made lasting (the file store saves here), which fails
    // the write that caused it.
    virtual bool Commit() { return true; }
    // Why the last Commit failed, in words for the user.
    virtual std::string CommitFailure() const { return "The settings could not be stored"; }

private:
    friend class TMemoryRegistryKey;

    // Creates path and its missing parents; returns the upper-cased paths
    // it made.
    std::vector<std::string> CreateKeys(std::string_view path);
    bool Change(std::string_view path, std::string_view name, TRegValue value, bool isPut);
    // Commits a change now, or leaves it to the end of the batch.
    bool CommitChange();

    std::map<std::string, TKey, std::less<>> m_keys; // keyed by upper-cased path
    std::set<std::string, std::less<>> m_denied;
    std::set<std::string, std::less<>> m_failingNames;
    int m_batchDepth { 0 };
    bool m_batchChanged { false };
    std::map<std::string, TKey, std::less<>> m_beforeBatch; // restored when the batch cannot be made lasting
};

} // namespace Tarvex
