#pragma once

#include "app/PlaySpec.h"
#include "engine/core/Math.h"
#include "engine/core/Value.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace app::replay {

// A recording that cannot be used: damaged, hostile, from another game or content version, or
// one whose run no longer plays out the same. The message says which and where.
class ReplayError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The player's controls as the vehicle reads them in one frame.
struct Controls {
    float throttle = 0, brake = 0, handbrake = 0; // 0..1
    float steer = 0;                              // -1..1
    bool nitro = false;
    bool operator==(const Controls&) const = default;
};

// The controls from this frame of the run on, until the next change.
struct ControlChange {
    std::uint32_t frame = 0;
    Controls controls;
};

// The state hash of the game once `second` seconds of game time have passed in the run.
struct Checkpoint {
    std::uint32_t second = 0;
    std::uint64_t hash = 0;
};

// The real time the frames of the run were given from `frame` on, until the next change (a
// window's frames each take their own time; a headless run's all take the header's).
struct FrameTimeChange {
    std::uint32_t frame = 0;
    double seconds = 0;
};

// Where the player's vehicle stood once `step` fixed steps of the run had passed: the run's path,
// sampled every few steps, that a ghost of it follows.
struct PathPoint {
    std::uint32_t step = 0;
    engine::Vec3 position{0};
    engine::Quat rotation{1, 0, 0, 0};
};

// A content file the run read, with the hash of its bytes.
struct ContentFile {
    std::string name;
    std::uint64_t hash = 0;
    bool operator==(const ContentFile&) const = default;
};

// One level run, enough to play it again bit for bit: how it started (the level, the seed, the
// frame time, the game-wide state and the saved progress it started from, the game and content
// it ran on) and what the player pressed, with the state hashes to check the replay against.
struct Recording {
    static constexpr int kFormat = 2; // 1 had no frame times, path, finish time or vehicle

    std::string gameVersion;
    std::uint64_t seed = 1;
    double frameTime = 1.0 / 60.0;
    PlaySpec play;
    std::vector<ContentFile> content;
    engine::Value startState = engine::Value::object(); // {"statics": {...}, "store": {...}}
    std::uint32_t frames = 0;                           // frames the run lasted
    std::vector<ControlChange> controls;                // in frame order, each a real change
    std::vector<Checkpoint> checkpoints;                // one per second, in order
    std::uint64_t finalHash = 0;                        // the state hash after the last frame
    std::vector<FrameTimeChange> frameTimes;            // none: every frame took frameTime
    std::vector<PathPoint> path;                        // in step order
    std::optional<double> finishTime;                   // seconds on the level timer of a won run
    std::string vehicle;                                // resource name of the vehicle driven
};

// The file format (docs/replays.md): a magic and version, the header as JSON, the control
// changes delta-coded, the checkpoints, the frame times and the path, and a checksum over all of
// it. Version 1 files (no frame times or path) are still read.
std::string Encode(const Recording& recording);
// Throws ReplayError naming what is wrong; never reads past the bytes given.
Recording Decode(std::string_view bytes);

// Files are written whole or not at all (a temporary file renamed over the name).
void WriteRecording(const std::filesystem::path& file, const Recording& recording);
// Both throw ReplayError naming the file.
Recording ReadRecording(const std::filesystem::path& file);

inline constexpr std::size_t kMaxRecordingBytes = std::size_t{64} << 20;

} // namespace app::replay
