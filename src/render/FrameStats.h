#pragma once

#include <cstdint>

namespace render {

// What the last frame cost the renderer; the windowed run sums these for its closing report.
struct FrameStats {
    int drawCalls = 0;
    int instances = 0;
    int particles = 0;
    int cameras = 0;
};

} // namespace render
