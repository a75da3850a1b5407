#pragma once

#include "engine/core/TypeInfo.h"

#include <vector>

namespace gameplay {

// The line a level is meant to be driven along, in world space: the start, every gate or
// checkpoint, and the finish, with the speed a good driver holds at each point (jumps need at
// least theirs). The autopilot and the content checks follow it; the game itself never reads it.
class LevelRoute final : public engine::Behaviour {
public:
    std::vector<engine::Vec3> points; // on the road centre, 0.5 above its surface
    std::vector<float> speeds;        // metres per second at each point
    std::vector<int> gates;           // indices of points that are gates or checkpoints
    std::vector<float> widths;        // usable road width at each point
    float estimatedSeconds = 0;       // a clean run at the suggested speeds

    // Defined in LevelRoute.cpp: a table in a header alone is never emitted, and the type would
    // stay unknown to the content loader.
    static const engine::TypeInfo<LevelRoute> type;
};

} // namespace gameplay
