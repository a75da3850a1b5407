// The synthesised engine: the revs a road speed gives through the gears, and the voice's pitch
// and brightness as the revs and the load change.
#include "render/EngineVoice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using render::EngineTone;
using render::EngineVoice;
using render::ToneOf;

constexpr int kRate = 44100;

// A quarter second of the voice held at one tone, after it has glided there.
std::vector<float> Hold(const EngineTone& tone) {
    EngineVoice voice;
    voice.Set(tone);
    std::vector<float> warm(kRate, 0.0f), samples(kRate / 4, 0.0f);
    voice.Render(warm, kRate, 1);
    voice.Render(samples, kRate, 1);
    return samples;
}

// The shortest period at which the voice repeats itself as well as it does at any (the first
// peak of its autocorrelation that comes within 10 % of the highest), as a frequency.
float FundamentalHz(const std::vector<float>& s) {
    const int shortest = kRate / 700, longest = kRate / 10;
    std::vector<double> score(static_cast<std::size_t>(longest) + 2, 0.0);
    double best = 0;
    for (int lag = shortest; lag <= longest + 1; ++lag) {
        double same = 0, energy = 0;
        for (std::size_t i = 0; i + static_cast<std::size_t>(lag) < s.size(); ++i) {
            same += s[i] * s[i + static_cast<std::size_t>(lag)];
            energy += s[i] * s[i];
        }
        score[static_cast<std::size_t>(lag)] = same / energy;
        best = std::max(best, same / energy);
    }
    for (int lag = shortest + 1; lag <= longest; ++lag) {
        const auto at = static_cast<std::size_t>(lag);
        if (score[at] >= 0.9 * best && score[at] >= score[at - 1] && score[at] >= score[at + 1])
            return static_cast<float>(kRate) / static_cast<float>(lag);
    }
    return 0;
}

// The share of the signal's change from sample to sample against its size: more upper harmonics,
// a larger share.
float Brightness(const std::vector<float>& s) {
    double change = 0, size = 0;
    for (std::size_t i = 1; i < s.size(); ++i) {
        change += std::abs(s[i] - s[i - 1]);
        size += std::abs(s[i]);
    }
    return static_cast<float>(change / size);
}

TEST(EngineVoice, PitchFollowsTheRevs) {
    // One crank turn is the longest repetition of a four-cylinder voice (two firings per turn
    // over the crank's own rumble), so the measured pitch is the crank's revolutions per second.
    float lastHz = 0;
    for (const float rpm : {900.0f, 1800.0f, 3000.0f, 4500.0f, 6500.0f}) {
        const float hz = FundamentalHz(Hold({rpm, 0.5f, 3}));
        EXPECT_NEAR(hz, rpm / 60.0f, rpm / 60.0f * 0.04f) << rpm << " rpm";
        EXPECT_GT(hz, lastHz) << rpm << " rpm";
        lastHz = hz;
    }
}

TEST(EngineVoice, LoadBrightensTheVoiceAtTheSameRevs) {
    float last = 0;
    for (const float load : {0.0f, 0.5f, 1.0f}) {
        const std::vector<float> s = Hold({3000, load, 3});
        EXPECT_NEAR(FundamentalHz(s), 50.0f, 2.0f) << load;
        const float brightness = Brightness(s);
        EXPECT_GT(brightness, last * 1.05f) << "load " << load;
        last = brightness;
    }
}

TEST(EngineVoice, RevsClimbThroughEachGearAndDropAtTheShift) {
    struct Case {
        float speed, throttle;
        int gear;
        float minRpm, maxRpm;
    };
    const float top = 50;
    const Case cases[] = {
        {0, 0, 1, 850, 860},       // idle
        {0, 1, 1, 2200, 2300},     // revving at a standstill
        {8.5f, 1, 1, 6300, 7000},  // the top of first
        {9.5f, 1, 2, 3800, 4400},  // just after the shift to second
        {27.5f, 1, 3, 6500, 7000}, // the top of third
        {50, 1, 5, 6950, 7000},    // flat out: the red line, never past it
        {80, 1, 5, 6950, 7000},    // faster than the top speed (downhill) holds the red line
        {-4, 1, 0, 2200, 4500},    // reverse
    };
    for (const Case& c : cases) {
        const EngineTone t = ToneOf(c.speed, top, c.throttle);
        EXPECT_EQ(t.gear, c.gear) << c.speed;
        EXPECT_GE(t.rpm, c.minRpm) << c.speed;
        EXPECT_LE(t.rpm, c.maxRpm) << c.speed;
    }
}

TEST(EngineVoice, TyresAreSilentWhileTheyGrip) {
    render::SqueakVoice tyres;
    std::vector<float> grip(kRate / 4, 0.0f), slide(kRate / 4, 0.0f);
    tyres.Render(grip, kRate, 1);
    tyres.Set(1);
    tyres.Render(slide, kRate, 1);
    tyres.Render(slide, kRate, 1);
    double loud = 0;
    for (float v : slide)
        loud += v * v;
    for (float v : grip)
        EXPECT_EQ(v, 0.0f);
    EXPECT_GT(std::sqrt(loud / static_cast<double>(slide.size())), 0.05);
}

} // namespace
