#include "engine/store/SettingsStore.h"

#include "engine/core/Log.h"
#include "engine/store/SettingsDatabase.h"

#include <bit>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace engine {
namespace {

using store::SettingValue;

// Transparent, so a lookup by string_view neither copies nor allocates.
struct KeyHash {
    using is_transparent = void;
    size_t operator()(std::string_view key) const noexcept { return std::hash<std::string_view>{}(key); }
};

// Floats compare by bits: -0 differs from +0, and a NaN equals itself.
bool SameValue(const SettingValue& a, const SettingValue& b) {
    if (const float* x = std::get_if<float>(&a))
        return std::holds_alternative<float>(b) &&
               std::bit_cast<std::uint32_t>(*x) == std::bit_cast<std::uint32_t>(std::get<float>(b));
    return a == b;
}

SettingsStore* currentStore = nullptr;
unsigned storeGeneration = 0;
const std::string kNoString;

} // namespace

struct SettingsStore::State {
    std::filesystem::path file;                  // empty for an in-memory store
    std::unique_ptr<store::SettingsDatabase> db; // null while the file cannot be opened
    std::unordered_map<std::string, SettingValue, KeyHash, std::equal_to<>> mirror;
    // Keys whose value in the mirror (or absence from it) is not stored yet, and a DeleteAll not
    // stored yet. Both are only non-empty while healthy is false.
    std::unordered_set<std::string, KeyHash, std::equal_to<>> dirty;
    bool clearPending = false;
    bool healthy = true;
    bool intact = true;
    std::string notice;         // for the player, until taken
    bool savingNoticed = false; // the player was told that saving fails
    std::thread::id owner = std::this_thread::get_id();

    void CheckThread() const {
        if (std::this_thread::get_id() != owner)
            throw std::logic_error(
                "engine::SettingsStore is used from a thread other than the one that created it");
    }

    const SettingValue* Find(std::string_view key) const {
        CheckThread();
        const auto found = mirror.find(key);
        return found == mirror.end() ? nullptr : &found->second;
    }

    // Takes stored rows into the mirror, except for keys with a change not stored yet.
    void Merge(std::vector<store::StoredSetting> rows) {
        if (clearPending) return;
        for (store::StoredSetting& row : rows)
            if (!dirty.contains(row.key)) mirror.insert_or_assign(std::move(row.key), std::move(row.value));
    }

    // Takes what opening the file found. Rows salvaged from a damaged file that could not be
    // written to its fresh replacement are held as changes still to store.
    void Adopt(store::SettingsDatabase::Opened& opened) {
        db = std::move(opened.db);
        if (!opened.notice.empty()) notice = std::move(opened.notice);
        if (!db && !clearPending)
            for (store::StoredSetting& row : opened.rows)
                if (dirty.insert(row.key).second)
                    mirror.insert_or_assign(std::move(row.key), std::move(row.value));
        if (db) Merge(std::move(opened.rows));
    }

    size_t PendingCount() const { return dirty.size() + (clearPending ? 1 : 0); }

    void Set(std::string_view key, SettingValue value) {
        CheckThread();
        auto found = mirror.find(key);
        if (found != mirror.end() && healthy && SameValue(found->second, value)) return;
        if (found == mirror.end())
            mirror.emplace(std::string(key), std::move(value));
        else
            found->second = std::move(value);
        MarkAndStore(key);
    }

    void MarkAndStore(std::string_view key) {
        if (file.empty()) return;
        dirty.emplace(key);
        Store();
    }

    // Writes every pending change, opening the file first if that failed before.
    void Store() {
        std::optional<store::DbError> error;
        if (!db) {
            store::SettingsDatabase::Opened opened = store::SettingsDatabase::Open(file);
            Adopt(opened);
            if (!db) error = std::move(opened.error);
        }
        if (db) {
            std::vector<store::SettingChange> changes;
            changes.reserve(dirty.size());
            for (const std::string& key : dirty) {
                const auto found = mirror.find(key);
                changes.push_back({key, found == mirror.end() ? nullptr : &found->second});
            }
            error = db->Apply(clearPending, changes);
        }
        if (!error) {
            if (!healthy)
                log::Info("settings saved to '", file.string(), "' again (", PendingCount(),
                          " pending changes)");
            dirty.clear();
            clearPending = false;
            healthy = true;
        } else {
            if (healthy)
                log::Error("cannot save settings to '", file.string(), "': ", error->message,
                           "; keeping changes in memory and retrying");
            healthy = false;
            NoticeSavingFails(error->reason);
        }
    }

    void NoticeSavingFails(const std::string& reason) {
        if (savingNoticed) return;
        savingNoticed = true;
        // After what opening found (a damaged file), if the player has not been told that yet.
        notice += std::string(notice.empty() ? "" : " ") + "Progress cannot be saved: " + reason +
                  ". It is kept while the game runs and saved as soon as possible.";
    }
};

SettingsStore::SettingsStore(std::unique_ptr<State> state) : state_(std::move(state)) {}

SettingsStore::~SettingsStore() {
    if (currentStore == this) currentStore = nullptr;
    if (state_->PendingCount() == 0) return;
    state_->Store(); // a last attempt for what is held only in memory
    if (!state_->healthy)
        log::Error("settings: ", state_->PendingCount(), " changes were never saved to '",
                   state_->file.string(), "'");
}

std::unique_ptr<SettingsStore> SettingsStore::OpenFile(const std::filesystem::path& file) {
    auto state = std::make_unique<State>();
    state->file = file;
    store::SettingsDatabase::Opened opened = store::SettingsDatabase::Open(file);
    state->intact = opened.intact;
    state->Adopt(opened);
    if (!state->db) {
        log::Error("cannot open settings database '", file.string(), "': ", opened.error.message,
                   "; settings are kept in memory and saving is retried");
        state->healthy = false;
        state->NoticeSavingFails(opened.error.reason);
        state->Merge(store::SettingsDatabase::ReadOnly(file));
    }
    return std::unique_ptr<SettingsStore>(new SettingsStore(std::move(state)));
}

std::unique_ptr<SettingsStore> SettingsStore::InMemory() {
    return std::unique_ptr<SettingsStore>(new SettingsStore(std::make_unique<State>()));
}

int SettingsStore::GetInt(std::string_view key, int fallback) const {
    const SettingValue* value = state_->Find(key);
    const int* number = value ? std::get_if<int>(value) : nullptr;
    return number ? *number : fallback;
}

float SettingsStore::GetFloat(std::string_view key, float fallback) const {
    const SettingValue* value = state_->Find(key);
    const float* real = value ? std::get_if<float>(value) : nullptr;
    return real ? *real : fallback;
}

const std::string& SettingsStore::GetString(std::string_view key) const {
    const SettingValue* value = state_->Find(key);
    const std::string* text = value ? std::get_if<std::string>(value) : nullptr;
    return text ? *text : kNoString;
}

std::string SettingsStore::GetString(std::string_view key, std::string_view fallback) const {
    const SettingValue* value = state_->Find(key);
    const std::string* text = value ? std::get_if<std::string>(value) : nullptr;
    return text ? *text : std::string(fallback);
}

void SettingsStore::SetInt(std::string_view key, int value) {
    state_->Set(key, SettingValue(std::in_place_type<int>, value));
}
void SettingsStore::SetFloat(std::string_view key, float value) { state_->Set(key, SettingValue(value)); }
void SettingsStore::SetString(std::string_view key, std::string_view value) {
    state_->Set(key, SettingValue(std::in_place_type<std::string>, value));
}

bool SettingsStore::HasKey(std::string_view key) const { return state_->Find(key) != nullptr; }

void SettingsStore::DeleteKey(std::string_view key) {
    state_->CheckThread();
    if (const auto found = state_->mirror.find(key); found != state_->mirror.end())
        state_->mirror.erase(found);
    // Stored even when the mirror lacks the key: a row that could not be read is removed too.
    state_->MarkAndStore(key);
}

void SettingsStore::DeleteAll() {
    state_->CheckThread();
    state_->mirror.clear();
    if (state_->file.empty()) return;
    state_->dirty.clear();
    state_->clearPending = true;
    state_->Store();
}

SettingsStore::Snapshot SettingsStore::Dump() const {
    state_->CheckThread();
    Snapshot snapshot;
    for (const auto& [key, value] : state_->mirror) {
        if (const int* number = std::get_if<int>(&value))
            snapshot.ints.emplace(key, *number);
        else if (const float* real = std::get_if<float>(&value))
            snapshot.floats.emplace(key, *real);
        else
            snapshot.strings.emplace(key, std::get<std::string>(value));
    }
    return snapshot;
}

bool SettingsStore::healthy() const {
    state_->CheckThread();
    return state_->healthy;
}

bool SettingsStore::intact() const {
    state_->CheckThread();
    return state_->intact;
}

void SettingsStore::RetrySaving() {
    state_->CheckThread();
    if (state_->PendingCount() > 0) state_->Store();
}

std::string SettingsStore::TakeNotice() {
    state_->CheckThread();
    return std::exchange(state_->notice, {});
}

SettingsStore& Prefs() {
    if (!currentStore)
        throw std::logic_error(
            "engine::Prefs(): no settings store is installed (call engine::SetCurrentStore first)");
    return *currentStore;
}

SettingsStore* CurrentStoreOrNull() { return currentStore; }

unsigned CurrentStoreGeneration() { return storeGeneration; }

void SetCurrentStore(SettingsStore* store) {
    currentStore = store;
    ++storeGeneration;
}

} // namespace engine
