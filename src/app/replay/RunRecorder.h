#pragma once

#include "app/replay/Recording.h"
#include "engine/core/Engine.h"

namespace engine {
class SettingsStore;
}

namespace app::replay {

// What a recording's header holds about how the run began, taken before the level starts: the
// game-wide statics and the saved progress the level set-up reads.
engine::Value CaptureStartState(const engine::SettingsStore& store);
// Puts that state back (into a fresh store), so a replay starts where the recording did.
void RestoreStartState(const engine::Value& state, engine::SettingsStore& store);

// The game's random draws as they stand when the scene before a level is unloaded: the level's
// set-up draws from there. Capture keeps the state at every scene change; a replay puts the
// recorded one back at the same moment (the screens before differ between the two).
class RandomAtSceneChange final : public engine::System {
public:
    // `restore` empty: capture; else the state to put back.
    RandomAtSceneChange(engine::Engine& engine, std::string restore = {});
    ~RandomAtSceneChange() override;
    RandomAtSceneChange(const RandomAtSceneChange&) = delete;
    RandomAtSceneChange& operator=(const RandomAtSceneChange&) = delete;

    void OnSceneUnloading() override;
    const std::string& captured() const { return state_; }

private:
    engine::Engine& engine_;
    std::string state_;
    bool restore_;
};

// How many fixed steps a ghost's path skips between points (0.1 s at the 0.02 s step).
inline constexpr std::uint32_t kPathStep = 5;

// Records a level run as it is played: at the start of every frame, the player's controls when
// they changed, and once per second of game time the state hash. Nothing is allocated per frame
// beyond the lists' own growth.
class RunRecorder final : public engine::System {
public:
    // `recording` carries the run's header (level, seed, frame time, start state); the recorder
    // joins the engine's frame until it is finished or destroyed.
    RunRecorder(engine::Engine& engine, Recording recording);
    ~RunRecorder() override;
    RunRecorder(const RunRecorder&) = delete;
    RunRecorder& operator=(const RunRecorder&) = delete;

    void PollInput() override;

    // The finished recording, with the content files the process read so far.
    Recording Finish();
    const Recording& recording() const { return recording_; }

private:
    void RecordPath();

    engine::Engine& engine_;
    Recording recording_;
    Controls last_;
    double lastFrameTime_ = 0;
    double startTime_ = 0, startFixedTime_ = 0;
    std::uint32_t nextPathStep_ = 0;
    bool attached_ = true;
};

// Fixed steps a run has taken since it began at `startFixedTime`.
std::uint32_t StepsSince(const engine::Engine& engine, double startFixedTime);

// Plays a recording's controls back into the running level, frame by frame, and checks each
// second's state hash against the recorded one; the first that differs is kept.
class RunReplayer final : public engine::System {
public:
    RunReplayer(engine::Engine& engine, const Recording& recording);
    ~RunReplayer() override;
    RunReplayer(const RunReplayer&) = delete;
    RunReplayer& operator=(const RunReplayer&) = delete;

    void PollInput() override;

    // The real time to give the next frame, as the recorded run's frame had it.
    double NextFrameTime();
    bool done() const { return frame_ >= recording_.frames; }
    // The first recorded second whose hash the replay did not reach, if any.
    const Checkpoint* firstMismatch() const { return mismatch_ ? &*mismatch_ : nullptr; }
    std::uint64_t mismatchHash() const { return mismatchHash_; }
    std::size_t checked() const { return nextCheckpoint_; }

private:
    engine::Engine& engine_;
    const Recording& recording_;
    std::uint32_t frame_ = 0;
    std::size_t nextChange_ = 0, nextCheckpoint_ = 0, nextFrameTime_ = 0;
    double frameTime_ = 0;
    double startTime_ = 0;
    std::optional<Checkpoint> mismatch_;
    std::uint64_t mismatchHash_ = 0;
};

} // namespace app::replay
