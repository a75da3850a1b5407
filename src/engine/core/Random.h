#pragma once

#include <cstdint>
#include <random>
#include <string>

namespace engine {

// The game's one source of randomness, seeded from the command line so runs repeat exactly.
class Random {
public:
    static void Seed(std::uint64_t seed);
    // A whole number from min to max, both included ("a random integer 0 to 6" is RangeInclusive(0, 6)).
    static int RangeInclusive(int min, int max);
    // A whole number from min up to but not including max; min when the range is empty.
    static int RangeExclusive(int min, int maxExclusive);
    // A real number from min to max.
    static float Range(float min, float max);
    static float Value(); // [0, 1]

    // The generator's whole state as text, and back (a recording restarts a run's draws from it);
    // SetState returns false, changing nothing, for text that is not such a state.
    static std::string State();
    static bool SetState(const std::string& state);

private:
    static std::mt19937_64& Engine();
};

} // namespace engine
