#pragma once

#include <cstdint>

namespace engine {

// The clocks of the running engine. Game time is scaled by the game speed and stops at 0;
// real time always runs. Inside FixedUpdate deltaTime is the fixed step.
class Time {
public:
    static float deltaTime();
    static float unscaledDeltaTime();
    static float fixedDeltaTime();
    static double time();
    static double unscaledTime();
    static double fixedTime();
    static double realtimeSinceStartup();
    static float timeScale();
    static void SetTimeScale(float scale);
    static std::uint64_t frameCount();
    static bool inFixedTimeStep();
};

} // namespace engine
