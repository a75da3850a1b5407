#include "render/EngineVoice.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace render {
namespace {

constexpr float kTau = 2.0f * std::numbers::pi_v<float>;
// Where each gear ends, as a share of the top speed.
constexpr float kGearTops[] = {0.18f, 0.36f, 0.56f, 0.78f, 1.0f};
constexpr int kGears = static_cast<int>(std::size(kGearTops));
// The revs a gear starts at after the shift from the one below.
constexpr float kShiftRpm = 3800;

float NextNoise(std::uint32_t& state) {
    state = state * 1664525u + 1013904223u;
    return static_cast<float>(state >> 8) / 8388608.0f - 1.0f;
}

// Moves toward the target by at most `step` (a glide that cannot overshoot).
float Glide(float current, float target, float step) {
    return current + std::clamp(target - current, -step, step);
}

} // namespace

EngineTone ToneOf(float forwardSpeed, float topSpeed, float throttle) {
    const float load = std::clamp(throttle, 0.0f, 1.0f);
    const float share = std::clamp(std::abs(forwardSpeed) / std::max(topSpeed, 1.0f), 0.0f, 1.0f);
    const float freeRev = EngineVoice::kIdleRpm + 1400.0f * load; // clutch slipping at walking pace
    if (forwardSpeed < -0.5f) { // reverse: one low gear that never reaches the red line
        const float rpm = EngineVoice::kIdleRpm + std::min(1.0f, share / kGearTops[0]) * 0.6f *
                                                      (EngineVoice::kRedlineRpm - EngineVoice::kIdleRpm);
        return {std::max(rpm, freeRev), load, 0};
    }
    int gear = 0;
    while (gear < kGears - 1 && share > kGearTops[gear])
        ++gear;
    const float from = gear == 0 ? 0.0f : kGearTops[gear - 1];
    const float within = (share - from) / (kGearTops[gear] - from);
    const float start = gear == 0 ? EngineVoice::kIdleRpm : kShiftRpm;
    const float rpm = start + within * (EngineVoice::kRedlineRpm - start);
    return {std::clamp(std::max(rpm, freeRev), EngineVoice::kIdleRpm, EngineVoice::kRedlineRpm), load,
            gear + 1};
}

void EngineVoice::Set(const EngineTone& tone) {
    targetRpm_ = std::clamp(tone.rpm, 300.0f, 9000.0f);
    targetLoad_ = std::clamp(tone.load, 0.0f, 1.0f);
}

void EngineVoice::Render(std::span<float> mono, int rate, float gain) {
    const float perSample = 1.0f / static_cast<float>(rate);
    const float rpmStep = 12000.0f * perSample; // a shift drops 3000 rpm in a quarter second
    const float loadStep = 4.0f * perSample;
    // Harmonics of the firing pulse (2 per turn) fall off more slowly under load: a brighter,
    // harder voice when the engine pulls. Weighed once a buffer; the load glides slowly anyway.
    float weights[8];
    const float falloff = 1.6f - 0.8f * load_;
    for (int h = 1; h <= 8; ++h)
        weights[h - 1] = 1.0f / std::pow(static_cast<float>(h), falloff);
    for (float& out : mono) {
        rpm_ = Glide(rpm_, targetRpm_, rpmStep);
        load_ = Glide(load_, targetLoad_, loadStep);
        phase_ += static_cast<double>(rpm_ / 60.0f * perSample);
        phase_ -= std::floor(phase_);
        const float crank = kTau * static_cast<float>(phase_);
        float v = 0.55f * std::sin(crank); // the crank's own rumble, one per turn
        for (int h = 1; h <= 8; ++h)
            v += weights[h - 1] * std::sin(crank * 2.0f * static_cast<float>(h));
        rough_ += 0.2f * (NextNoise(noise_) - rough_);
        // The intake hiss comes in pulses with the firing.
        v += (0.15f + 0.5f * load_) * rough_ * (0.5f + 0.5f * std::sin(crank * 2.0f));
        out += gain * 0.22f * v;
    }
}

void SqueakVoice::Render(std::span<float> mono, int rate, float gain) {
    const float perSample = 1.0f / static_cast<float>(rate);
    for (float& out : mono) {
        slip_ = Glide(slip_, target_, 6.0f * perSample);
        if (slip_ <= 0.001f) continue;
        // Noise through a low-pass, and a whine whose pitch wanders a little with the slip.
        const float n = NextNoise(noise_);
        low_ += 0.35f * (n - low_);
        band_ += 0.05f * (low_ - band_);
        phase_ += static_cast<double>((780.0f + 260.0f * slip_) * perSample);
        phase_ -= std::floor(phase_);
        const float whine = std::sin(kTau * static_cast<float>(phase_));
        out += gain * slip_ * (0.35f * (low_ - band_) + 0.25f * whine * (0.6f + 0.4f * low_));
    }
}

} // namespace render
