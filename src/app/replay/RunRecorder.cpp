/*
 * Turns a level run into short lists of changes and plays them back, with one call of PollInput
 * per engine frame on either side. Control and frame time entries carry the number of the frame
 * from which they hold, so the replayer walks each list with a cursor instead of storing every
 * frame. Recorder and replayer both hash the state before they touch the controls; changing that
 * order on one side alone would compare different moments. The start state and the random draws
 * are captured and put back by separate helpers, because the level set-up already depends on them.
 */
#include "app/replay/RunRecorder.h"

#include "app/replay/PlayerVehicle.h"
#include "app/replay/StateHash.h"
#include "engine/content/ContentFingerprint.h"
#include "engine/content/Resources.h"
#include "engine/core/Random.h"
#include "engine/store/SettingsStore.h"
#include "state/GlobalConstant.h"
#include "track/DriverControls.h"

#include <cmath>

namespace app::replay {
namespace {

using Driver = track::DriverControls;

// The values are given by position, so their order must follow the fields of Controls.
Controls Read(const Driver& driver) {
    const Driver::State& s = driver.state();
    return {s.throttle, s.brake, s.handbrake, s.steer, s.nitro};
}

void Press(Driver& driver, const Controls& c) {
    driver.Set(Driver::Control::Throttle, c.throttle);
    driver.Set(Driver::Control::Brake, c.brake);
    driver.Set(Driver::Control::Handbrake, c.handbrake);
    driver.Set(Driver::Control::Steer, c.steer);
    driver.Set(Driver::Control::Nitro, c.nitro ? 1.0f : 0.0f);
}

// Whole seconds of game time since the run began; a checkpoint is due each time it grows.
std::uint32_t SecondsSince(const engine::Engine& engine, double start) {
    // The cast drops the fraction, so 2.99 s after the start still counts as second 2.
    return static_cast<std::uint32_t>(engine.time().time - start);
}

} // namespace

std::uint32_t StepsSince(const engine::Engine& engine, double startFixedTime) {
    const engine::TimeState& t = engine.time();
    // Rounds rather than truncates, because the quotient of two doubles can land just under a
    // whole number: 4.9999 must count as 5 steps.
    return static_cast<std::uint32_t>(std::llround((t.fixedTime - startFixedTime) / t.fixedDeltaTime));
}

RandomAtSceneChange::RandomAtSceneChange(engine::Engine& engine, std::string restore)
    : engine_(engine), state_(std::move(restore)), restore_(!state_.empty()) {
    engine_.AddSystem(*this);
}

RandomAtSceneChange::~RandomAtSceneChange() { engine_.RemoveSystem(*this); }

void RandomAtSceneChange::OnSceneUnloading() {
    // While capturing, each scene change overwrites the state, so captured() gives the latest one.
    // While restoring, the same recorded state is put back at each scene change for as long as
    // this object lives.
    if (!restore_)
        state_ = engine::Random::State();
    else if (!engine::Random::SetState(state_))
        throw ReplayError("the recording's random state is damaged");
}

engine::Value CaptureStartState(const engine::SettingsStore& store) {
    const engine::SettingsStore::Snapshot saved = store.Dump();
    // Statics that name scene objects point into the screen being left; the level set-up sets
    // them anew, so only the plain values are kept.
    engine::Value statics = state::GlobalConstant::Dump();
    for (const state::GlobalConstant::Entry& e : state::GlobalConstant::Fields())
        if (std::holds_alternative<engine::Ref<engine::GameObject>*>(e.slot)) statics.erase(e.name);
    // RestoreStartState reads these same key names, so the two functions must change together.
    return {{"statics", statics},
            {"store", {{"ints", saved.ints}, {"floats", saved.floats}, {"strings", saved.strings}}}};
}

void RestoreStartState(const engine::Value& state, engine::SettingsStore& store) {
    try {
        const engine::Value& saved = state.at("store");
        // The store is emptied first so that no key outside the recording survives into the
        // replay.
        store.DeleteAll();
        for (const auto& [key, value] : saved.at("ints").items())
            store.SetInt(key, value.get<int>());
        for (const auto& [key, value] : saved.at("floats").items())
            store.SetFloat(key, value.get<float>());
        for (const auto& [key, value] : saved.at("strings").items())
            store.SetString(key, value.get<std::string>());
        for (const auto& [field, value] : state.at("statics").items())
            state::GlobalConstant::Set(field, value);
    } catch (const std::exception& e) {
        // Lookup and conversion failures from the whole block end up here, so callers have one
        // error type to handle.
        throw ReplayError(std::string("the recording's start state cannot be restored: ") + e.what());
    }
}

RunRecorder::RunRecorder(engine::Engine& engine, Recording recording)
    : engine_(engine), recording_(std::move(recording)), lastFrameTime_(recording_.frameTime),
      startTime_(engine.time().time), startFixedTime_(engine.time().fixedTime) {
    // Only the header of the recording passed in is kept; the counter and the lists start empty.
    // lastFrameTime_ starts at the header's frame time, so frames of that length add no entry.
    recording_.frames = 0;
    recording_.controls.clear();
    recording_.checkpoints.clear();
    recording_.frameTimes.clear();
    recording_.path.clear();
    recording_.controls.reserve(4096);
    recording_.checkpoints.reserve(1024);
    recording_.path.reserve(4096);
    recording_.frameTimes.reserve(8192); // a window's frames each have their own time
    engine_.AddSystem(*this);
}

RunRecorder::~RunRecorder() {
    // Finish may have left the engine already; attached_ keeps the system from being removed
    // twice.
    if (attached_) engine_.RemoveSystem(*this);
}

void RunRecorder::PollInput() {
    const std::uint32_t second = SecondsSince(engine_, startTime_);
    // Second 0 gets no checkpoint. A slow frame that jumps from second 3 to 5 adds a single
    // checkpoint, for 5.
    if (second > (recording_.checkpoints.empty() ? 0 : recording_.checkpoints.back().second))
        recording_.checkpoints.push_back({second, HashState(engine_)});
    const Controls now = Read(engine_.GetService<Driver>());
    // Frame 0 always stores an entry, so a replay sets the controls from its start even if nothing
    // is pressed.
    if (recording_.frames == 0 || !(now == last_)) recording_.controls.push_back({recording_.frames, now});
    last_ = now;
    // The comparison is exact on purpose: a replay has to step by the very same doubles to reach
    // the same hashes.
    if (const double dt = engine_.time().realDeltaTime; dt != lastFrameTime_) {
        recording_.frameTimes.push_back({recording_.frames, dt});
        lastFrameTime_ = dt;
    }
    RecordPath();
    ++recording_.frames;
}

// The vehicle as the last fixed step left it, once per kPathStep steps (or at the first frame
// after, when a slow frame took several steps at once).
void RunRecorder::RecordPath() {
    const std::uint32_t steps = StepsSince(engine_, startFixedTime_);
    if (steps < nextPathStep_) return;
    const engine::Transform* vehicle = PlayerVehicle();
    // nextPathStep_ stays as it is without a vehicle, so the next frame tries again.
    if (!vehicle) return;
    recording_.path.push_back({steps, vehicle->position(), vehicle->rotation()});
    // Moves on to the next multiple of kPathStep after the current step: with 5, step 7 gives (7 /
    // 5 + 1) * 5 = 10, so a late point does not shift the later ones.
    nextPathStep_ = (steps / kPathStep + 1) * kPathStep;
}

Recording RunRecorder::Finish() {
    if (attached_) engine_.RemoveSystem(*this);
    attached_ = false;
    // Hashes the state as it is at this call, so no further frame may run between the last
    // recorded one and Finish.
    recording_.finalHash = HashState(engine_);
    recording_.content.clear();
    const std::filesystem::path root = engine::Resources::contentRoot().lexically_normal();
    for (const auto& [file, hash] : engine::ContentFingerprint::Files()) {
        const std::filesystem::path relative = file.lexically_relative(root);
        // Keeps only files below the content root, named relative to it, so the list does not
        // depend on where the content is installed.
        if (!relative.empty() && *relative.begin() != "..")
            recording_.content.push_back({relative.string(), hash});
    }
    return recording_;
}

// The recording is held by reference and must outlive the replayer. The start time is taken here,
// so the replayer has to be built before the first replayed frame.
RunReplayer::RunReplayer(engine::Engine& engine, const Recording& recording)
    : engine_(engine), recording_(recording), frameTime_(recording.frameTime), startTime_(engine.time().time) {
    engine_.AddSystem(*this);
}

double RunReplayer::NextFrameTime() {
    // Asking twice before a frame gives the same answer: the cursor has moved past this frame's
    // entry, and the next entry belongs to a later frame.
    if (nextFrameTime_ < recording_.frameTimes.size() && recording_.frameTimes[nextFrameTime_].frame == frame_)
        frameTime_ = recording_.frameTimes[nextFrameTime_++].seconds;
    return frameTime_;
}

RunReplayer::~RunReplayer() { engine_.RemoveSystem(*this); }

void RunReplayer::PollInput() {
    if (done()) return;
    const std::uint32_t second = SecondsSince(engine_, startTime_);
    // The recorder adds at most one checkpoint per frame, so one comparison per frame keeps up.
    // After the first mismatch no more are made, as later differences would only follow from it.
    if (!mismatch_ && nextCheckpoint_ < recording_.checkpoints.size() &&
        recording_.checkpoints[nextCheckpoint_].second <= second) {
        const Checkpoint& expected = recording_.checkpoints[nextCheckpoint_++];
        const std::uint64_t hash = HashState(engine_);
        // A different second is a mismatch even with equal hashes: a checkpoint for second 3 first
        // reached in second 4 means the clocks ran apart.
        if (expected.second != second || hash != expected.hash) {
            mismatch_ = expected;
            mismatchHash_ = hash;
        }
    }
    if (nextChange_ < recording_.controls.size() && recording_.controls[nextChange_].frame == frame_)
        Press(engine_.GetService<Driver>(), recording_.controls[nextChange_++].controls);
    ++frame_;
}

} // namespace app::replay
