#pragma once

#include "engine/media/AudioListener.h"
#include "render/AudioDevice.h"

#include <array>
#include <deque>
#include <vector>

namespace render {

// Hands the scene's sounding voices to the mixer once a frame: each clip synthesised the first
// time it plays (then kept), each voice placed by its source's position around the listener.
class SoundBridge {
public:
    explicit SoundBridge(AudioDevice& device) : device_(device) { voices_.reserve(Mixer::kVoices); }
    // Silences the mixer first: its voices read the samples kept here from the audio thread.
    ~SoundBridge();
    SoundBridge(const SoundBridge&) = delete;
    SoundBridge& operator=(const SoundBridge&) = delete;
    void Update();

private:
    ClipSamples SamplesOf(const engine::ClipInfo& clip);

    struct Bank {
        const engine::ClipInfo* clip;
        std::vector<float> samples;
    };
    AudioDevice& device_;
    std::deque<Bank> bank_;
    std::vector<engine::AudioListener::MixVoice> voices_;
    std::array<VoiceRequest, Mixer::kVoices> requests_{};
};

} // namespace render
