#pragma once

#include "engine/store/SettingsDatabase.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine::store {

// The changes of one or more frames, in the order they were made, to be stored in one transaction.
// Entries are reused from batch to batch (their strings keep their capacity), so a frame's writes
// allocate nothing once the batch has held as many keys before.
class ChangeBatch {
public:
    struct Entry {
        std::string key;
        SettingValue value;
        bool erase = false;
    };

    // The key's new value; a later change of the same key replaces an earlier one.
    void Put(std::string_view key, const SettingValue& value) {
        Entry& entry = Slot(key);
        entry.value = value; // assigned in place: a string keeps its capacity
        entry.erase = false;
    }
    void Erase(std::string_view key) { Slot(key).erase = true; }
    // Every row goes, and the changes made so far with it.
    void ClearAll() {
        clearAll_ = true;
        size_ = 0;
    }
    // Appends `later`'s changes, as if they had been made here after this batch's own.
    void Append(const ChangeBatch& later) {
        if (later.clearAll_) ClearAll();
        for (std::size_t i = 0; i < later.size_; ++i) {
            const Entry& e = later.entries_[i];
            if (e.erase)
                Erase(e.key);
            else
                Put(e.key, e.value);
        }
    }
    void Reset() {
        clearAll_ = false;
        size_ = 0;
    }

    bool empty() const { return size_ == 0 && !clearAll_; }
    bool clearAll() const { return clearAll_; }
    std::size_t size() const { return size_; }
    const Entry& operator[](std::size_t i) const { return entries_[i]; }

private:
    // Beyond this many keys a batch no longer looks for an earlier change of the same key: the
    // duplicate is stored in order, and the later change still wins.
    static constexpr std::size_t kDeduplicatedKeys = 64;

    // The entry for the key: its earlier change in this batch, or a new one at the end.
    Entry& Slot(std::string_view key) {
        if (size_ <= kDeduplicatedKeys)
            for (std::size_t i = 0; i < size_; ++i)
                if (entries_[i].key == key) return entries_[i];
        if (size_ == entries_.size()) entries_.emplace_back();
        Entry& entry = entries_[size_++];
        entry.key.assign(key);
        return entry;
    }

    std::vector<Entry> entries_;
    std::size_t size_ = 0;
    bool clearAll_ = false;
};

} // namespace engine::store
