#pragma once

#include <cstdint>
#include <span>

namespace render {

// What the engine is doing, as the voice hears it.
struct EngineTone {
    float rpm = 900; // crankshaft revolutions per minute
    float load = 0;  // 0 coasting .. 1 full throttle
    int gear = 1;    // 1.. (0 reverse)
};

// The revs of a five-speed car from its road speed: each gear spans a share of the top speed, the
// revs climb through it from the shift point to the red line, and they drop when the next gear
// takes over. Reverse and standing still sit just above idle; throttle raises the revs a little
// even at rest (the clutch slips).
EngineTone ToneOf(float forwardSpeed, float topSpeed, float throttle);

// A four-cylinder engine voice synthesised sample by sample: the firing pulse (two per crank
// turn) as a stack of harmonics over the crank's own rumble, brighter and rougher under load.
// The pitch follows the revs and the harmonics' weights the load, each gliding so a gear change
// sounds like one. Deterministic for a given seed; no allocation.
class EngineVoice {
public:
    static constexpr float kIdleRpm = 850, kRedlineRpm = 7000;

    explicit EngineVoice(std::uint32_t seed = 1) : noise_(seed) {}
    void Set(const EngineTone& tone);
    // Adds the voice at `gain` into `mono` at `rate` samples per second.
    void Render(std::span<float> mono, int rate, float gain);

    // The firing frequency for a crank speed: four cylinders fire twice per turn.
    static float FiringHz(float rpm) { return rpm / 60.0f * 2.0f; }

private:
    float rpm_ = kIdleRpm, load_ = 0; // gliding toward the targets
    float targetRpm_ = kIdleRpm, targetLoad_ = 0;
    double phase_ = 0; // crank turns, 0..1
    float rough_ = 0;  // low-passed noise for the intake hiss
    std::uint32_t noise_;
};

// Tyres sliding: filtered noise with a whining resonance, as loud as the slip is strong.
class SqueakVoice {
public:
    explicit SqueakVoice(std::uint32_t seed = 7) : noise_(seed) {}
    void Set(float slip) { target_ = slip; } // 0 gripping .. 1 sliding hard
    void Render(std::span<float> mono, int rate, float gain);

private:
    float slip_ = 0, target_ = 0;
    float band_ = 0, low_ = 0; // state of the two filters
    double phase_ = 0;
    std::uint32_t noise_;
};

} // namespace render
