/*
 * Turns the scene's voices, the bridge's own thumps and the driven vehicle into one set of mixer
 * requests per frame. Update fills requests_ from the front, scene voices first and thumps after,
 * then hands over the used part under the device lock. Samples are synthesised into bank_ on first
 * use and stay there, since the mixer reads them from the audio thread.
 */
#include "render/SoundBridge.h"

#include "engine/core/Time.h"
#include "engine/media/AudioSource.h"
#include "frontend/SoundManager.h"
#include "render/ClipSynth.h"
#include "state/StoredKeys.h"

#include <algorithm>
#include <cmath>

namespace render {
namespace {

// Ids of the bridge's own sounds stay clear of the sources' voice ids.
constexpr std::uint64_t kThudIds = std::uint64_t{1} << 62;

// A null result is not remembered: Update asks again on its next call.
const engine::ClipInfo* ClipOrNull(const char* name) {
    try {
        return engine::AudioClip::Named(name).info();
    } catch (const std::exception&) {
        return nullptr; // content without it: that sound is left out
    }
}

} // namespace

Volumes StoredVolumes() {
    auto unit = [](state::FloatKey key) { return std::clamp(state::Get(key), 0.0f, 1.0f); };
    return {unit(state::keys::MasterVolume), unit(state::keys::MusicVolume), unit(state::keys::SoundVolume)};
}

const engine::GameObject* InterfaceSoundsObject() {
    const frontend::SoundManager* sounds = frontend::SoundManager::instance.getOrNull();
    const engine::AudioSource* source = sounds ? sounds->soundsAudioSource.getOrNull() : nullptr;
    return source ? &source->gameObject() : nullptr;
}

// A gain of 0.5 with master 0.8 and effects 0.5 gives 0.2, or 0.4 for a voice of effectsApplied.
// The owner check keeps a voice without an owner from matching a null effectsApplied.
float VoiceGain(const engine::AudioListener::MixVoice& voice, const Volumes& volumes,
                const engine::GameObject* effectsApplied) {
    const bool music = voice.clip && voice.clip->synth == "music";
    const float own = music ? volumes.music : voice.owner && voice.owner == effectsApplied ? 1.0f : volumes.effects;
    return voice.gain * volumes.master * own;
}

// bank_ is freed only after this body ends, so the voices are stopped while their samples still
// exist. The device must outlive the bridge.
SoundBridge::~SoundBridge() {
    AudioDevice::Lock lock(device_);
    device_.mixer().StopAll();
    device_.mixer().SyncVehicle({});
}

// Clips are told apart by address. A deque does not move its elements on push_back, so pointers
// handed out earlier stay valid.
ClipSamples SoundBridge::SamplesOf(const engine::ClipInfo& clip) {
    for (const Bank& b : bank_)
        if (b.clip == &clip) return {b.samples.data(), b.samples.size()};
    bank_.push_back({&clip, SynthesizeClip(clip, Mixer::kRate)});
    return {bank_.back().samples.data(), bank_.back().samples.size()};
}

// Each thump takes a new id and starts at elapsed 0; a null clip is ignored.
void SoundBridge::Thump(const engine::ClipInfo* clip, float gain, float pitch) {
    if (!clip) return;
    Thud* slot = &thuds_[0];
    for (Thud& t : thuds_) // a free slot, else the oldest
        if (!t.clip || t.elapsed > slot->elapsed) slot = &t;
    *slot = {kThudIds + nextThud_++, clip, gain, pitch, 0};
}

void SoundBridge::Update(const VehicleFeel& vehicle, const Volumes& volumes) {
    if (!crash_) crash_ = ClipOrNull("crash");
    if (!landing_) landing_ = ClipOrNull("hurdle");
    // The pause zeroes thumps and the vehicle here; scene voices do not use this factor.
    const bool silent = engine::AudioListener::pause();
    const float effects =
        volumes.master * volumes.effects * (silent ? 0.0f : engine::AudioListener::volume());
    // An impact at 15 plays at full gain and pitch 0.825; one at 3 plays at gain 0.2 and pitch
    // 1.125.
    if (vehicle.impactSpeed > 0) // harder crashes are louder and deeper
        Thump(crash_, std::clamp(vehicle.impactSpeed / 15.0f, 0.2f, 1.0f),
              std::clamp(1.2f - vehicle.impactSpeed / 40.0f, 0.7f, 1.2f));
    if (vehicle.landingSpeed > 0)
        Thump(landing_, std::clamp(vehicle.landingSpeed / 12.0f, 0.25f, 1.0f), 0.6f);

    engine::AudioListener::CollectVoices(voices_);
    const engine::AudioListener* listener = engine::AudioListener::current();
    const engine::Vec3 ear = listener ? listener->transform().position() : engine::Vec3(0);
    const engine::Vec3 right = listener ? listener->transform().right() : engine::kRight;
    const bool voicedVehicle = vehicle.voice.engineGain > 0;
    const engine::GameObject* interfaceSounds = InterfaceSoundsObject();
    std::size_t count = 0;
    for (const auto& v : voices_) {
        // Once requests_ is full, the remaining voices are dropped in the order they were
        // collected.
        if (!v.clip || count == requests_.size()) continue;
        if (voicedVehicle && v.clip->synth == "engine" && v.owner && v.owner->CompareTag("Player")) continue;
        VoiceRequest& r = requests_[count++];
        r.id = v.id;
        r.clip = SamplesOf(*v.clip);
        r.startPosition = static_cast<double>(v.position) * Mixer::kRate;
        r.pitch = v.pitch;
        r.loop = v.loop;
        float gain = VoiceGain(v, volumes, interfaceSounds), pan = 0;
        if (listener && v.spatialBlend > 0) {
            const engine::Vec3 offset = v.worldPosition - ear;
            const float distance = glm::length(offset);
            // Full gain up to distance 2, half at 14. A spatialBlend of 0.5 would soften that half
            // to 0.75.
            const float falloff = 1.0f / (1.0f + std::max(0.0f, distance - 2.0f) / 12.0f);
            gain *= 1.0f + (falloff - 1.0f) * v.spatialBlend;
            if (distance > 1e-3f) pan = glm::dot(offset / distance, right) * v.spatialBlend * 0.7f;
        }
        // A source directly to the right at full blend has pan 0.7, so the left ear keeps 0.3 of
        // the gain and the right all of it.
        r.left = gain * (1.0f - std::max(0.0f, pan));
        r.right = gain * (1.0f - std::max(0.0f, -pan));
    }
    const float dt = engine::Time::unscaledDeltaTime();
    for (Thud& t : thuds_) {
        if (!t.clip) continue;
        // Pitch stretches the playing time: a 1.2 s clip at pitch 0.6 lasts 2 s. A thump that
        // finds no room is ended, not delayed.
        if (t.elapsed * t.pitch >= t.clip->duration || count == requests_.size()) {
            t.clip = nullptr;
            continue;
        }
        VoiceRequest& r = requests_[count++];
        r = {t.id, SamplesOf(*t.clip), 0, t.gain * effects, t.gain * effects, t.pitch, false};
        t.elapsed += dt;
    }
    Mixer::Vehicle voice = vehicle.voice;
    voice.engineGain *= 0.5f * effects;
    voice.tyreGain *= 0.6f * effects;
    // Taken only after the synthesis above, so the audio thread is not held up by it.
    AudioDevice::Lock lock(device_);
    device_.mixer().Sync({requests_.data(), count});
    device_.mixer().SyncVehicle(voice);
}

} // namespace render
