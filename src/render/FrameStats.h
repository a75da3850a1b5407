#pragma once

#include <cstdint>

namespace render {

// What the last frame cost the renderer; the windowed run sums these for its closing report.
struct FrameStats {
    int drawCalls = 0;
    int instances = 0;
    int particles = 0;
    int cameras = 0;
    // Triangles handed to the GL driver: for the cameras' pictures and for the sun's depth picture.
    long long triangles = 0;
    long long shadowTriangles = 0;
};

} // namespace render
