#include "app/replay/RunRecorder.h"

#include "app/replay/StateHash.h"
#include "engine/content/ContentFingerprint.h"
#include "engine/content/Resources.h"
#include "engine/store/SettingsStore.h"
#include "state/GlobalConstant.h"
#include "track/DriverControls.h"

namespace app::replay {
namespace {

using Driver = track::DriverControls;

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
    return static_cast<std::uint32_t>(engine.time().time - start);
}

} // namespace

engine::Value CaptureStartState(const engine::SettingsStore& store) {
    const engine::SettingsStore::Snapshot saved = store.Dump();
    // Statics that name scene objects point into the screen being left; the level set-up sets
    // them anew, so only the plain values are kept.
    engine::Value statics = state::GlobalConstant::Dump();
    for (const state::GlobalConstant::Entry& e : state::GlobalConstant::Fields())
        if (std::holds_alternative<engine::Ref<engine::GameObject>*>(e.slot)) statics.erase(e.name);
    return {{"statics", statics},
            {"store", {{"ints", saved.ints}, {"floats", saved.floats}, {"strings", saved.strings}}}};
}

void RestoreStartState(const engine::Value& state, engine::SettingsStore& store) {
    try {
        const engine::Value& saved = state.at("store");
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
        throw ReplayError(std::string("the recording's start state cannot be restored: ") + e.what());
    }
}

RunRecorder::RunRecorder(engine::Engine& engine, Recording recording)
    : engine_(engine), recording_(std::move(recording)), startTime_(engine.time().time) {
    recording_.frames = 0;
    recording_.controls.clear();
    recording_.checkpoints.clear();
    recording_.controls.reserve(4096);
    recording_.checkpoints.reserve(1024);
    engine_.AddSystem(*this);
}

RunRecorder::~RunRecorder() {
    if (attached_) engine_.RemoveSystem(*this);
}

void RunRecorder::PollInput() {
    const std::uint32_t second = SecondsSince(engine_, startTime_);
    if (second > (recording_.checkpoints.empty() ? 0 : recording_.checkpoints.back().second))
        recording_.checkpoints.push_back({second, HashState(engine_)});
    const Controls now = Read(engine_.GetService<Driver>());
    if (recording_.frames == 0 || !(now == last_)) recording_.controls.push_back({recording_.frames, now});
    last_ = now;
    ++recording_.frames;
}

Recording RunRecorder::Finish() {
    if (attached_) engine_.RemoveSystem(*this);
    attached_ = false;
    recording_.finalHash = HashState(engine_);
    recording_.content.clear();
    const std::filesystem::path root = engine::Resources::contentRoot().lexically_normal();
    for (const auto& [file, hash] : engine::ContentFingerprint::Files()) {
        const std::filesystem::path relative = file.lexically_relative(root);
        if (!relative.empty() && *relative.begin() != "..")
            recording_.content.push_back({relative.string(), hash});
    }
    return recording_;
}

RunReplayer::RunReplayer(engine::Engine& engine, const Recording& recording)
    : engine_(engine), recording_(recording), startTime_(engine.time().time) {
    engine_.AddSystem(*this);
}

RunReplayer::~RunReplayer() { engine_.RemoveSystem(*this); }

void RunReplayer::PollInput() {
    if (done()) return;
    const std::uint32_t second = SecondsSince(engine_, startTime_);
    if (!mismatch_ && nextCheckpoint_ < recording_.checkpoints.size() &&
        recording_.checkpoints[nextCheckpoint_].second <= second) {
        const Checkpoint& expected = recording_.checkpoints[nextCheckpoint_++];
        const std::uint64_t hash = HashState(engine_);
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
