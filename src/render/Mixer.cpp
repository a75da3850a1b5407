/*
 * Mixes clip voices and a synthesized vehicle into one stereo block, then applies the master gain
 * and a soft limit. Sync matches requests to voices by id and sets their targets; Mix advances
 * positions and gains towards them and frees voices that end or fade out. Both change the same
 * voices, so they must not overlap.
 */
#include "render/Mixer.h"

#include <algorithm>
#include <cmath>

namespace render {
namespace {
// Gain change per sample: from silence to full in about 5 ms.
constexpr float kRamp = 1.0f / (0.005f * Mixer::kRate);

// The min and max land exactly on the target, which the comparison with 0 at the end of a fade in
// Mix relies on.
float Toward(float current, float target) {
    if (current < target) return std::min(target, current + kRamp);
    return std::max(target, current - kRamp);
}
} // namespace

void Mixer::Sync(std::span<const VoiceRequest> requests) {
    for (Voice& v : voices_)
        v.wanted = false;
    for (const VoiceRequest& r : requests) {
        // An empty clip never reaches a voice, so Mix can count on at least one sample to read.
        if (!r.clip.data || r.clip.length == 0) continue;
        Voice* voice = nullptr;
        for (Voice& v : voices_)
            if (v.active && v.want.id == r.id) voice = &v;
        if (!voice) {
            // A fading voice holds its slot until silent; if its id returns before then, it
            // carries on from its current position and gains.
            for (Voice& v : voices_)
                if (!v.active && !voice) voice = &v;
            if (!voice) continue;
            voice->active = true;
            voice->position = std::clamp(r.startPosition, 0.0, static_cast<double>(r.clip.length));
            voice->left = voice->right = 0;
        }
        voice->want = r;
        voice->wanted = true;
    }
}

void Mixer::StopAll() {
    for (Voice& v : voices_)
        v.active = false;
}

int Mixer::activeVoices() const {
    return static_cast<int>(
        std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.active; }));
}

void Mixer::Mix(std::span<float> stereo) {
    std::fill(stereo.begin(), stereo.end(), 0.0f);
    const std::size_t frames = stereo.size() / 2;
    for (Voice& v : voices_) {
        if (!v.active) continue;
        const ClipSamples& clip = v.want.clip;
        // The floor keeps a voice moving even at pitch 0, so a one-shot still ends; a negative
        // pitch plays forwards.
        const double step = std::clamp(static_cast<double>(std::abs(v.want.pitch)), 0.05, 8.0);
        const auto length = static_cast<double>(clip.length);
        const float left = v.wanted ? v.want.left : 0.0f, right = v.wanted ? v.want.right : 0.0f;
        for (std::size_t f = 0; f < frames; ++f) {
            if (v.position >= length) {
                if (!v.want.loop) {
                    v.active = false;
                    break;
                }
                // Keeps the overshoot so the loop stays in time: with length 100, position 101.5
                // becomes 1.5.
                v.position = std::fmod(v.position, length);
            }
            const auto i = static_cast<std::size_t>(v.position);
            const auto frac = static_cast<float>(v.position - static_cast<double>(i));
            // At the last sample, a loop blends towards its first sample, while a one-shot holds
            // its last rather than reading past the end.
            const std::size_t j = i + 1 < clip.length ? i + 1 : (v.want.loop ? 0 : i);
            const float s = clip.data[i] + (clip.data[j] - clip.data[i]) * frac;
            v.left = Toward(v.left, left);
            v.right = Toward(v.right, right);
            stereo[2 * f] += s * v.left;
            stereo[2 * f + 1] += s * v.right;
            v.position += step;
        }
        if (!v.wanted && v.left == 0 && v.right == 0) v.active = false; // faded out
    }
    MixVehicle(stereo);
    // A soft limit rather than hard clipping when many sounds add up.
    for (std::size_t f = 0; f < frames; ++f) {
        master_ = Toward(master_, masterTarget_);
        for (std::size_t c = 0; c < 2; ++c) {
            float& s = stereo[2 * f + c];
            // Dividing by 1 + |s| / 4 bends loud sums more: at full master gain, 1 becomes 0.8 and
            // 4 becomes 2.
            s = master_ * s / (1.0f + std::abs(s) * 0.25f);
        }
    }
}

void Mixer::MixVehicle(std::span<float> stereo) {
    if (vehicle_.engineGain <= 0 && vehicle_.tyreGain <= 0) return;
    engine_.Set(vehicle_.engine);
    tyres_.Set(vehicle_.slip);
    const std::size_t frames = stereo.size() / 2;
    // Works in pieces the size of the scratch buffer: 1200 frames go as 512, 512 and 176.
    for (std::size_t done = 0; done < frames; done += scratch_.size()) {
        const std::span<float> mono(scratch_.data(), std::min(scratch_.size(), frames - done));
        std::fill(mono.begin(), mono.end(), 0.0f);
        engine_.Render(mono, kRate, vehicle_.engineGain);
        tyres_.Render(mono, kRate, vehicle_.tyreGain);
        for (std::size_t i = 0; i < mono.size(); ++i) {
            stereo[2 * (done + i)] += mono[i];
            stereo[2 * (done + i) + 1] += mono[i];
        }
    }
}

} // namespace render
