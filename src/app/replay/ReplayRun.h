#pragma once

#include "app/replay/RunRecorder.h"

#include <filesystem>
#include <memory>
#include <string>

namespace engine {
class SettingsStore;
}

namespace app {
class Game;
struct Options;
struct PlaySpec;
} // namespace app

namespace app::replay {

// A level run recorded from its start to the end of the session (or an earlier Stop): the start
// state is taken at construction, before the level is set up; Begin attaches the recorder once the
// level has started; the file is written by Stop or, at the latest, when the session ends.
class RecordingSession {
public:
    RecordingSession(engine::Engine& engine, const engine::SettingsStore& store, std::filesystem::path file,
                     const PlaySpec& play, std::uint64_t seed, double frameTime);
    ~RecordingSession();
    RecordingSession(const RecordingSession&) = delete;
    RecordingSession& operator=(const RecordingSession&) = delete;

    void Begin();
    // Writes the file (throws ReplayError naming it); returns what was written.
    const Recording& Stop();
    std::size_t bytes() const { return bytes_; }

private:
    engine::Engine& engine_;
    std::filesystem::path file_;
    Recording header_;
    RandomAtSceneChange random_;
    std::unique_ptr<RunRecorder> recorder_;
    std::optional<Recording> written_;
    std::size_t bytes_ = 0;
};

// A fresh data folder for a replay, removed with it.
class ScratchFolder {
public:
    ScratchFolder(); // throws ReplayError
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// The --replay recording's run ready to play: the game on the recorded seed and frame time, in a
// scratch data folder, from the recorded start state, with the level loaded. Throws ReplayError
// for a recording that cannot be used (damaged, another game or content version).
class ReplaySetup {
public:
    explicit ReplaySetup(const Options& options);
    ~ReplaySetup();
    ReplaySetup(const ReplaySetup&) = delete;
    ReplaySetup& operator=(const ReplaySetup&) = delete;

    Game& game() { return *game_; }
    const Recording& recording() const { return recording_; }
    // Why the replay went another way than the recording so far (its first differing second, or
    // the final hash once it is done); empty while it matches.
    std::string Verdict(const RunReplayer& replayer);

private:
    Recording recording_;
    ScratchFolder scratch_;
    std::unique_ptr<Game> game_;
};

// --replay FILE: plays the recording back headless on the seed and frame time it was made with,
// from the state it started in (in a temporary data folder, leaving the player's alone), and
// checks every second's state hash and the final one. 0 when the run played out the same; 1,
// naming the first second that differs, or why the recording cannot be used.
int RunReplay(const Options& options);

} // namespace app::replay
