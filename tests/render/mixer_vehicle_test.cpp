// The mixer's own voices for the driven car, and its master gain (quiet while the window is away).
#include "render/Mixer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using render::Mixer;

// Loudness of the mixer's next quarter second (after `settle` seconds of it).
double Level(Mixer& mixer, double settle = 0.1) {
    std::vector<float> block(2 * 1024);
    for (int i = 0; i < static_cast<int>(settle * Mixer::kRate / 1024); ++i)
        mixer.Mix(block);
    double sum = 0;
    std::size_t n = 0;
    for (int i = 0; i < Mixer::kRate / 4 / 1024; ++i) {
        mixer.Mix(block);
        for (float s : block)
            sum += static_cast<double>(s) * s, ++n;
    }
    return std::sqrt(sum / static_cast<double>(n));
}

TEST(MixerVehicle, TheCarSoundsOnlyWhileDrivenAndTheMasterGainSilencesEverything) {
    struct Case {
        const char* what;
        Mixer::Vehicle vehicle;
        float master;
        bool audible;
    };
    const Case cases[] = {
        {"no car", {}, 1, false},
        {"an idling engine", {{850, 0, 1}, 1, 0, 0}, 1, true},
        {"tyres sliding, engine off", {{850, 0, 1}, 0, 1, 1}, 1, true},
        {"tyres gripping, engine off", {{850, 0, 1}, 0, 0, 1}, 1, false},
        {"the window away", {{4000, 1, 3}, 1, 1, 1}, 0, false},
    };
    for (const Case& c : cases) {
        Mixer mixer;
        mixer.SyncVehicle(c.vehicle);
        mixer.SetMasterGain(c.master);
        const double level = Level(mixer);
        if (c.audible)
            EXPECT_GT(level, 0.02) << c.what;
        else
            EXPECT_LT(level, 1e-4) << c.what;
    }
}

} // namespace
