#include "render/SoundBridge.h"

#include "render/ClipSynth.h"

#include <algorithm>
#include <cmath>

namespace render {

SoundBridge::~SoundBridge() {
    AudioDevice::Lock lock(device_);
    device_.mixer().StopAll();
}

ClipSamples SoundBridge::SamplesOf(const engine::ClipInfo& clip) {
    for (const Bank& b : bank_)
        if (b.clip == &clip) return {b.samples.data(), b.samples.size()};
    bank_.push_back({&clip, SynthesizeClip(clip, Mixer::kRate)});
    return {bank_.back().samples.data(), bank_.back().samples.size()};
}

void SoundBridge::Update() {
    engine::AudioListener::CollectVoices(voices_);
    const engine::AudioListener* listener = engine::AudioListener::current();
    const engine::Vec3 ear = listener ? listener->transform().position() : engine::Vec3(0);
    const engine::Vec3 right = listener ? listener->transform().right() : engine::kRight;
    std::size_t count = 0;
    for (const auto& v : voices_) {
        if (!v.clip || count == requests_.size()) continue;
        VoiceRequest& r = requests_[count++];
        r.id = v.id;
        r.clip = SamplesOf(*v.clip);
        r.startPosition = static_cast<double>(v.position) * Mixer::kRate;
        r.pitch = v.pitch;
        r.loop = v.loop;
        float gain = v.gain, pan = 0;
        if (listener && v.spatialBlend > 0) {
            const engine::Vec3 offset = v.worldPosition - ear;
            const float distance = glm::length(offset);
            const float falloff = 1.0f / (1.0f + std::max(0.0f, distance - 2.0f) / 12.0f);
            gain *= 1.0f + (falloff - 1.0f) * v.spatialBlend;
            if (distance > 1e-3f) pan = glm::dot(offset / distance, right) * v.spatialBlend * 0.7f;
        }
        r.left = gain * (1.0f - std::max(0.0f, pan));
        r.right = gain * (1.0f - std::max(0.0f, -pan));
    }
    AudioDevice::Lock lock(device_);
    device_.mixer().Sync({requests_.data(), count});
}

} // namespace render
