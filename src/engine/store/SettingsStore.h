#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

// The player's persistent settings: integers, floats and strings by key, one value of one type
// per key. Reads are served from an in-memory mirror. Writes change the mirror at once; a frame's
// writes are handed at its end (EndFrame) to a writer thread that stores them in one synced
// transaction, so the frame never waits for the disk. Flush waits for them. A write that cannot be
// stored stays in the mirror and is saved again with the next frame's writes or RetrySaving.
// Main thread only: use from another thread throws std::logic_error.
class SettingsStore {
public:
    // Opens (creating) the database file and its folders. A corrupt database is moved aside and
    // the store starts fresh; a database that cannot be opened leaves the store working from
    // memory (healthy() is false) and opening is retried with each write. Never throws for either.
    static std::unique_ptr<SettingsStore> OpenFile(const std::filesystem::path& file);
    // No file behind it; otherwise the same semantics.
    static std::unique_ptr<SettingsStore> InMemory();

    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    // A key stored with another type reads as absent: the fallback (or empty string) is returned.
    int GetInt(std::string_view key, int fallback = 0) const;
    float GetFloat(std::string_view key, float fallback = 0.0f) const;
    const std::string& GetString(std::string_view key) const;
    std::string GetString(std::string_view key, std::string_view fallback) const;

    // Setting a key replaces whatever value and type it held.
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    struct Snapshot {
        std::map<std::string, int> ints;
        std::map<std::string, float> floats;
        std::map<std::string, std::string> strings;
    };
    Snapshot Dump() const;

    // Hands the changes made since the last call to the writer; never waits. The engine calls it
    // at the end of every frame.
    void EndFrame();
    // Hands over the changes made so far, retries what failed, and waits until the writer has
    // stored them in the database file itself (synced, the log checkpointed) or failed. Returns
    // healthy(): true means every change made so far survives a killed process, a power cut and
    // damage to the write-ahead log.
    bool Flush();
    // False while some change is held only in memory because storing it failed: what the game
    // answers as "not durable". A change not yet handed to the writer does not make it false.
    bool healthy() const;
    // False when the stored rows may be incomplete: the database could not be read at start, or
    // was damaged (its readable rows were salvaged). An absent key then proves nothing, so a store
    // that is not intact must never be taken for an empty first-launch store.
    bool intact() const;
    // Asks the writer to store again the changes held only in memory, if any; never waits (the
    // game calls it now and then).
    void RetrySaving();
    // A sentence for the player about the saved progress (damage found, saving failing), once;
    // "" when there is nothing new to tell.
    std::string TakeNotice();

private:
    struct State;
    explicit SettingsStore(std::unique_ptr<State> state);
    std::unique_ptr<State> state_;
};

// The process-wide store game code reads and writes. Throws std::logic_error when none is installed.
SettingsStore& Prefs();
// The installed store, or nullptr (for code that also runs without one, such as device tests).
SettingsStore* CurrentStoreOrNull();
// Changes each time another store is installed, so a cache of stored values can tell it is stale.
unsigned CurrentStoreGeneration();
// Installs the current store (not owned; nullptr uninstalls). A store uninstalls itself when destroyed.
void SetCurrentStore(SettingsStore* store);

} // namespace engine
