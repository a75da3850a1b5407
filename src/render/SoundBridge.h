#pragma once

#include "engine/media/AudioListener.h"
#include "render/AudioDevice.h"
#include "render/VehicleWatch.h"

#include <array>
#include <deque>
#include <vector>

namespace render {

// The player's volumes: master over everything, music for the music clips, effects for the rest.
struct Volumes {
    float master = 1, music = 1, effects = 1;
};
Volumes StoredVolumes(); // from the settings store, each within 0..1

// The object of the interface sound player's source, or null. That source already plays at the
// stored effects volume (the sound manager sets it), so the mixer gives it the master volume only.
const engine::GameObject* InterfaceSoundsObject();
// A scene voice's gain under the player's volumes: master times the music or effects volume by its
// clip, the effects volume left out for a voice of `effectsApplied`'s source.
float VoiceGain(const engine::AudioListener::MixVoice& voice, const Volumes& volumes,
                const engine::GameObject* effectsApplied);

// Hands the scene's sounding voices to the mixer once a frame: each clip synthesised the first
// time it plays (then kept), each voice placed by its source's position around the listener and
// scaled by the player's volumes. The driven vehicle is voiced by the mixer's engine and tyre
// synthesis (its own engine clip is left out), and its crashes and landings thump by their speed.
class SoundBridge {
public:
    explicit SoundBridge(AudioDevice& device) : device_(device) { voices_.reserve(Mixer::kVoices); }
    // Silences the mixer first: its voices read the samples kept here from the audio thread.
    ~SoundBridge();
    SoundBridge(const SoundBridge&) = delete;
    SoundBridge& operator=(const SoundBridge&) = delete;
    void Update(const VehicleFeel& vehicle, const Volumes& volumes);

private:
    ClipSamples SamplesOf(const engine::ClipInfo& clip);
    void Thump(const engine::ClipInfo* clip, float gain, float pitch);

    struct Bank {
        const engine::ClipInfo* clip;
        std::vector<float> samples;
    };
    // A crash or landing sound the bridge plays itself, until its clip ends.
    struct Thud {
        std::uint64_t id = 0;
        const engine::ClipInfo* clip = nullptr;
        float gain = 0, pitch = 1, elapsed = 0;
    };
    AudioDevice& device_;
    std::deque<Bank> bank_;
    std::vector<engine::AudioListener::MixVoice> voices_;
    std::array<VoiceRequest, Mixer::kVoices> requests_{};
    std::array<Thud, 4> thuds_{};
    std::uint64_t nextThud_ = 1;
    const engine::ClipInfo* crash_ = nullptr;
    const engine::ClipInfo* landing_ = nullptr;
};

} // namespace render
