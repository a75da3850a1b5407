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

namespace app::replay {
namespace {

std::string Hex(std::uint64_t hash) {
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

// A fresh data folder for the replay, removed with it.
class ScratchFolder {
public:
    ScratchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "stuntgame-replay-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) throw ReplayError("no temporary folder for the replay's progress");
        path_ = pattern;
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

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
    if (!recorder_ || written_) return;
    try {
        Stop();
    } catch (const std::exception& e) {
        engine::log::Error(e.what());
    }
}

void RecordingSession::Begin() {
    if (!random_.captured().empty()) header_.startState["random"] = random_.captured();
    recorder_ = std::make_unique<RunRecorder>(engine_, header_);
}

const Recording& RecordingSession::Stop() {
    if (written_) return *written_;
    if (!recorder_) throw ReplayError(file_.string() + ": the level run has not started");
    Recording recording = recorder_->Finish();
    WriteRecording(file_, recording);
    bytes_ = Encode(recording).size();
    written_ = std::move(recording);
    return *written_;
}

int RunReplay(const Options& options) {
    const std::string name = options.replay;
    try {
        const Recording recording = ReadRecording(name);
        ScratchFolder scratch;
        Options replay = options;
        replay.headless = true;
        replay.seed = recording.seed;
        replay.frameTime = recording.frameTime;
        replay.dataDir = scratch.path().string();
        replay.play = recording.play;
        replay.bestRuns = false;
        Game game(replay);
        try {
            CheckOrigin(recording);
        } catch (const ReplayError& e) {
            throw ReplayError(name + ": " + e.what());
        }
        RestoreStartState(recording.startState, game.store());
        std::optional<RandomAtSceneChange> random;
        if (const auto found = recording.startState.find("random");
            found != recording.startState.end() && found->is_string())
            random.emplace(game.engine(), found->get<std::string>());
        StartPlay(game.engine(), game.store(), recording.play);
        random.reset();
        RunReplayer replayer(game.engine(), recording);
        while (!replayer.done() && !replayer.firstMismatch() && !engine::Application::quitRequested())
            game.engine().Frame(replayer.NextFrameTime());
        if (const Checkpoint* differs = replayer.firstMismatch()) {
            engine::log::Error("replay ", name, ": the run differs from the recording at second ",
                               differs->second, " (state hash ", Hex(replayer.mismatchHash()), ", recorded ",
                               Hex(differs->hash), ")");
            return 1;
        }
        if (!replayer.done()) throw ReplayError("the game quit before the recorded run ended");
        const std::uint64_t final = HashState(game.engine());
        if (final != recording.finalHash) {
            engine::log::Error("replay ", name,
                               ": the run differs from the recording at its end, after second ",
                               recording.checkpoints.empty() ? 0 : recording.checkpoints.back().second,
                               " (state hash ", Hex(final), ", recorded ", Hex(recording.finalHash), ")");
            return 1;
        }
        std::printf("replay %s: %u frames, %zu seconds checked, final state hash %s matches\n", name.c_str(),
                    recording.frames, replayer.checked(), Hex(final).c_str());
        return 0;
    } catch (const ReplayError& e) {
        engine::log::Error("replay: ", e.what());
        return 1;
    }
}

} // namespace app::replay
