#include "engine/store/SettingsStore.h"

#include "engine/core/FrameEndHook.h"
#include "engine/core/Log.h"
#include "engine/store/SettingsDatabase.h"
#include "engine/store/SettingsWriter.h"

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
    std::unordered_map<std::string, SettingValue, KeyHash, std::equal_to<>> mirror;
    std::unique_ptr<store::SettingsWriter> writer; // null for an in-memory store
    store::ChangeBatch frame;                      // changes not handed to the writer yet
    // While the file has not been read (it could not be opened at the start), the keys changed
    // here since: their values are newer than what the file holds once it can be read.
    bool awaitingRows = false;
    std::unordered_set<std::string, KeyHash, std::equal_to<>> changedHere;
    bool clearedHere = false;
    bool intact = true;
    std::string notice;         // for the player, until taken
    bool savingNoticed = false; // the player was told that saving fails
    store::SettingsWriter::Report report;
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

    void Changed(std::string_view key) {
        if (awaitingRows && !changedHere.contains(key)) changedHere.emplace(key);
    }

    void Set(std::string_view key, SettingValue value) {
        CheckThread();
        auto found = mirror.find(key);
        if (found != mirror.end() && SameValue(found->second, value)) return;
        if (writer) {
            frame.Put(key, value);
            Changed(key);
        }
        if (found == mirror.end())
            mirror.emplace(std::string(key), std::move(value));
        else
            found->second = std::move(value);
    }

    // Takes in what the writer found: rows of a file first read late (except keys changed here
    // meanwhile, whose values are newer), what opening it found, and a failure to store.
    void Poll() {
        if (!writer || !writer->TakeReport(report)) return;
        if (report.rowsFound && awaitingRows) {
            if (!clearedHere)
                for (store::StoredSetting& row : report.rows)
                    if (!changedHere.contains(row.key))
                        mirror.insert_or_assign(std::move(row.key), std::move(row.value));
            awaitingRows = false;
            changedHere.clear();
        }
        if (!report.notice.empty()) notice += std::string(notice.empty() ? "" : " ") + report.notice;
        if (!report.failure.empty()) NoticeSavingFails(report.failure);
        report = {};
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
    if (!state_->writer) return;
    state_->writer->Submit(state_->frame);
    state_->writer.reset(); // stores what it was handed, with a last attempt for what failed
}

std::unique_ptr<SettingsStore> SettingsStore::OpenFile(const std::filesystem::path& file) {
    auto state = std::make_unique<State>();
    store::SettingsDatabase::Opened opened = store::SettingsDatabase::Open(file);
    state->intact = opened.intact;
    state->notice = std::move(opened.notice);
    for (const store::StoredSetting& row : opened.rows)
        state->mirror.insert_or_assign(row.key, row.value);
    // Rows salvaged from a damaged file that could not be written to its replacement are still to
    // be stored.
    std::vector<store::StoredSetting> unsaved;
    if (!opened.db) {
        log::Error("cannot open settings database '", file.string(), "': ", opened.error.message,
                   "; settings are kept in memory and saving is retried");
        state->NoticeSavingFails(opened.error.reason);
        unsaved = std::move(opened.rows);
        if (unsaved.empty())
            for (store::StoredSetting& row : store::SettingsDatabase::ReadOnly(file))
                state->mirror.insert_or_assign(std::move(row.key), std::move(row.value));
        state->awaitingRows = true;
    }
    state->writer = std::make_unique<store::SettingsWriter>(file, std::move(opened.db), std::move(unsaved));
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
    if (state_->writer) {
        state_->frame.Erase(key);
        state_->Changed(key);
    }
}

void SettingsStore::DeleteAll() {
    state_->CheckThread();
    state_->mirror.clear();
    if (!state_->writer) return;
    state_->frame.ClearAll();
    state_->clearedHere = true;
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

void SettingsStore::EndFrame() {
    state_->CheckThread();
    if (!state_->writer) return;
    state_->Poll();
    state_->writer->Submit(state_->frame);
}

bool SettingsStore::Flush() {
    state_->CheckThread();
    if (!state_->writer) return true;
    state_->writer->Submit(state_->frame);
    if (!state_->writer->healthy()) state_->writer->Retry();
    const bool durable = state_->writer->Wait();
    state_->Poll();
    return durable;
}

bool SettingsStore::healthy() const {
    state_->CheckThread();
    return !state_->writer || state_->writer->healthy();
}

bool SettingsStore::intact() const {
    state_->CheckThread();
    return state_->intact;
}

void SettingsStore::RetrySaving() {
    state_->CheckThread();
    if (!state_->writer) return;
    state_->writer->Submit(state_->frame);
    if (!state_->writer->healthy()) state_->writer->Retry();
}

std::string SettingsStore::TakeNotice() {
    state_->CheckThread();
    state_->Poll();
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
    // The frame's writes go to the store's own thread together, at the end of every frame.
    SetFrameEndHook([] {
        if (currentStore) currentStore->EndFrame();
    });
}

} // namespace engine
