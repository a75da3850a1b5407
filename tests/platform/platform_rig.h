#pragma once

#include "platform/Platform.h"

#include <cmath>

// The whole simulated platform on the built-in content, advanced frame by frame.
struct PlatformRig {
    explicit PlatformRig(platform::PlatformOptions options = {STUNT_CONTENT_DIR, {}, false, {}})
        : platform(options) {}

    double now() const { return static_cast<double>(frame) / 60.0; }
    void Run(double seconds) {
        const long frames = std::lround(seconds * 60.0);
        for (long i = 0; i < frames; ++i) {
            ++frame;
            platform.Advance(now());
        }
    }

    long frame = 0;
    platform::Platform platform;
};
