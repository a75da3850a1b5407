/*
 * Records a level run into a file, and plays a recorded one back to check that it comes out the
 * same. RecordingSession fills the header when built, starts its recorder in Begin and writes the
 * file in Stop. ReplaySetup reads a recording, builds a headless game with its seed, frame time
 * and level, restores the start state and starts play. RunReplay then runs frames until the
 * recording ends, a state hash differs or the game quits, and returns 0 only for a full match.
 */
#include "app/replay/ReplayRun.h"

#include "app/CommandLine.h"
#include "app/Game.h"
#include "app/Play.h"
#include "app/replay/StateHash.h"
#include "engine/app/Application.h"
#include "engine/content/ContentFingerprint.h"
#include "engine/content/Resources.h"
#include "engine/core/Log.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>

namespace app::replay {
namespace {

std::string Hex(std::uint64_t hash) {
    // Sixteen digits and the terminating zero.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

// Refuses a recording of another game version, or one whose content has changed since.
void CheckOrigin(const Recording& recording) {
    if (recording.gameVersion != STUNT_VERSION)
        throw ReplayError("it was recorded by game version " + recording.gameVersion + "; this is version " +
                          STUNT_VERSION);
    const std::filesystem::path root = engine::Resources::contentRoot();
    for (const ContentFile& file : recording.content) {
        // Normalising first folds the inner steps away, so a name such as a/../../b shows up as a
        // relative path beginning with .. and is refused before the file is opened.
        const std::filesystem::path path = (root / file.name).lexically_normal();
        if (file.name.empty() || std::filesystem::path(file.name).is_absolute() ||
            path.lexically_relative(root.lexically_normal()).begin()->string() == "..")
            throw ReplayError("it names a content file outside the content folder: " + file.name);
        std::ifstream in(path, std::ios::binary);
        if (!in)
            throw ReplayError("it was recorded on content that has " + file.name + ", which is missing here");
        const std::string bytes{std::istreambuf_iterator<char>(in), {}};
        if (engine::ContentFingerprint::Hash(bytes) != file.hash)
            throw ReplayError("it was recorded on other content: " + file.name + " has changed since");
    }
}

} // namespace

RecordingSession::RecordingSession(engine::Engine& engine, const engine::SettingsStore& store,
                                   std::filesystem::path file, const PlaySpec& play, std::uint64_t seed,
                                   double frameTime)
    : engine_(engine), file_(std::move(file)), random_(engine) {
    header_.gameVersion = STUNT_VERSION;
    header_.seed = seed;
    header_.frameTime = frameTime;
    header_.play = play;
    header_.startState = CaptureStartState(store);
}

RecordingSession::~RecordingSession() {
    // Nothing to save if the run never began or Stop has already written it. A failure is logged
    // because an exception must not leave a destructor.
    if (!recorder_ || written_) return;
    try {
        Stop();
    } catch (const std::exception& e) {
        engine::log::Error(e.what());
    }
}

void RecordingSession::Begin() {
    // Has to happen before the next line, which hands the header to the recorder.
    if (!random_.captured().empty()) header_.startState["random"] = random_.captured();
    recorder_ = std::make_unique<RunRecorder>(engine_, header_);
}

const Recording& RecordingSession::Stop() {
    // A second call returns the kept recording without writing the file again.
    if (written_) return *written_;
    if (!recorder_) throw ReplayError(file_.string() + ": the level run has not started");
    Recording recording = recorder_->Finish();
    WriteRecording(file_, recording);
    bytes_ = Encode(recording).size();
    written_ = std::move(recording);
    return *written_;
}

ScratchFolder::ScratchFolder() {
    // mkdtemp replaces the X characters in place, so it needs a writable string, and the path is
    // taken only afterwards.
    std::string pattern = (std::filesystem::temp_directory_path() / "stuntgame-replay-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw ReplayError("no temporary folder for the replay's progress");
    path_ = pattern;
}

ScratchFolder::~ScratchFolder() {
    // Passing an error code keeps remove_all from throwing file system errors out of the
    // destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

ReplaySetup::ReplaySetup(const Options& options) : recording_(ReadRecording(options.replay)) {
    Options replay = options;
    replay.headless = true; // the simulated services, as the recorded run had them
    replay.seed = recording_.seed;
    replay.frameTime = recording_.frameTime;
    // Progress restored for the replay goes into the scratch folder and not into the data folder
    // given in the options.
    replay.dataDir = scratch_.path().string();
    replay.play = recording_.play;
    replay.bestRuns = false;
    game_ = std::make_unique<Game>(replay);
    try {
        CheckOrigin(recording_);
    } catch (const ReplayError& e) {
        throw ReplayError(options.replay + ": " + e.what());
    }
    // Writes into the game's store, so the game has to exist first, and it must come before
    // StartPlay for the level to start from the recorded progress.
    RestoreStartState(recording_.startState, game_->store());
    // Declared outside the if so that it lives through StartPlay below. It stays empty for a
    // recording whose start state has no "random" text.
    std::optional<RandomAtSceneChange> random;
    if (const auto found = recording_.startState.find("random");
        found != recording_.startState.end() && found->is_string())
        random.emplace(game_->engine(), found->get<std::string>());
    StartPlay(game_->engine(), game_->store(), recording_.play);
}

ReplaySetup::~ReplaySetup() = default;

// An empty text means no difference so far, which is also the answer while the replay is still
// running. Checkpoints come first because they name the second where the run parted; the final
// hash is compared only once every frame has been played.
std::string ReplaySetup::Verdict(const RunReplayer& replayer) {
    if (const Checkpoint* differs = replayer.firstMismatch())
        return "the run differs from the recording at second " + std::to_string(differs->second) + " (state hash " +
               Hex(replayer.mismatchHash()) + ", recorded " + Hex(differs->hash) + ")";
    if (!replayer.done()) return "";
    if (const std::uint64_t final = HashState(game_->engine()); final != recording_.finalHash)
        return "the run differs from the recording at its end, after second " +
               std::to_string(recording_.checkpoints.empty() ? 0 : recording_.checkpoints.back().second) +
               " (state hash " + Hex(final) + ", recorded " + Hex(recording_.finalHash) + ")";
    return "";
}

int RunReplay(const Options& options) {
    const std::string name = options.replay;
    if (!options.screenshot.empty()) {
        engine::log::Error("replay: --screenshot needs the window, and there is no display");
        return 1;
    }
    try {
        ReplaySetup setup(options);
        Game& game = setup.game();
        const Recording& recording = setup.recording();
        RunReplayer replayer(game.engine(), recording);
        // Stops at the first mismatch, since the frames after it could tell nothing more about
        // where the runs parted.
        while (!replayer.done() && !replayer.firstMismatch() && !engine::Application::quitRequested())
            game.engine().Frame(replayer.NextFrameTime());
        // Needed because Verdict returns an empty text for an unfinished run, which would
        // otherwise be reported as a match.
        if (!replayer.firstMismatch() && !replayer.done())
            throw ReplayError("the game quit before the recorded run ended");
        if (const std::string differs = setup.Verdict(replayer); !differs.empty()) {
            engine::log::Error("replay ", name, ": ", differs);
            return 1;
        }
        // No frame has run since Verdict compared this state, so the hash printed is the one that
        // matched.
        const std::uint64_t final = HashState(game.engine());
        std::printf("replay %s: %u frames, %zu seconds checked, final state hash %s matches\n", name.c_str(),
                    recording.frames, replayer.checked(), Hex(final).c_str());
        return 0;
    } catch (const ReplayError& e) {
        engine::log::Error("replay: ", e.what());
        return 1;
    }
}

} // namespace app::replay
