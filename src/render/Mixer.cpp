#include "render/Mixer.h"

#include <algorithm>
#include <cmath>

namespace render {

int Mixer::Start(std::uint64_t owner, ClipSamples clip, float volume, float pitch, bool loop) {
    if (!clip.data || clip.length == 0) return -1;
    int slot = -1;
    for (std::size_t i = 0; i < kVoices && slot < 0; ++i)
        if (!voices_[i].active) slot = static_cast<int>(i);
    if (slot < 0) { // every voice busy: a new sound matters more than the faintest one-shot
        float quietest = 1e9f;
        for (std::size_t i = 0; i < kVoices; ++i)
            if (!voices_[i].loop && voices_[i].volume < quietest) {
                quietest = voices_[i].volume;
                slot = static_cast<int>(i);
            }
        if (slot < 0) return -1;
    }
    voices_[static_cast<std::size_t>(slot)] = Voice{clip, 0.0, volume, pitch, loop, true, owner};
    return slot;
}

int Mixer::Find(std::uint64_t owner) const {
    for (std::size_t i = 0; i < kVoices; ++i)
        if (voices_[i].active && voices_[i].owner == owner) return static_cast<int>(i);
    return -1;
}

void Mixer::StopAll() {
    for (auto& v : voices_) v.active = false;
}

void Mixer::Mix(std::span<float> stereo) {
    std::fill(stereo.begin(), stereo.end(), 0.0f);
    if (paused_) return;
    const std::size_t frames = stereo.size() / 2;
    for (auto& v : voices_) {
        if (!v.active) continue;
        const double step = std::clamp(static_cast<double>(v.pitch), 0.05, 8.0);
        const auto length = static_cast<double>(v.clip.length);
        const float gain = v.volume * master_;
        for (std::size_t f = 0; f < frames; ++f) {
            if (v.position >= length) {
                if (!v.loop) {
                    v.active = false;
                    break;
                }
                v.position = std::fmod(v.position, length);
            }
            // Linear interpolation between neighbouring samples (the next one wraps on loops).
            const auto i = static_cast<std::size_t>(v.position);
            const auto frac = static_cast<float>(v.position - static_cast<double>(i));
            const std::size_t j = i + 1 < v.clip.length ? i + 1 : (v.loop ? 0 : i);
            const float s = (v.clip.data[i] + (v.clip.data[j] - v.clip.data[i]) * frac) * gain;
            stereo[2 * f] += s;
            stereo[2 * f + 1] += s;
            v.position += step;
        }
    }
    for (float& s : stereo) s = std::tanh(s); // a soft limit instead of harsh clipping when many sounds add up
}

} // namespace render
