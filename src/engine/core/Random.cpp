/*
 * Takes its draws from one 64-bit Mersenne Twister, so results depend on the seed or restored
 * state and on the order of the draws.
 */
#include "engine/core/Random.h"

#include <sstream>

namespace engine {

std::mt19937_64& Random::Engine() {
    static std::mt19937_64 generator{1};
    return generator;
}

void Random::Seed(std::uint64_t seed) { Engine().seed(seed); }

std::string Random::State() {
    std::ostringstream out;
    out << Engine();
    return out.str();
}

bool Random::SetState(const std::string& state) {
    std::istringstream in(state);
    // Parsed into a separate generator so that bad text leaves the running one untouched.
    std::mt19937_64 read;
    if (!(in >> read)) return false;
    in >> std::ws;
    if (!in.eof()) return false;
    Engine() = read;
    return true;
}

// Draws are written out instead of using std::uniform_*_distribution, whose results differ
// between standard libraries; a seed must replay the same game everywhere.
int Random::RangeInclusive(int min, int max) {
    if (max <= min) return min;
    // Widened to 64 bits because the full int range has 2^32 values; -2 to 3 gives a span of 6,
    // and remainders 0..5 map back onto -2..3.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min) + 1;
    return static_cast<int>(min + static_cast<std::int64_t>(Engine()() % span));
}

int Random::RangeExclusive(int min, int maxExclusive) {
    if (maxExclusive <= min + 1) return min;
    return RangeInclusive(min, maxExclusive - 1);
}

float Random::Value() {
    // The top 53 bits fit a double exactly, and dividing by 2^53 - 1 makes 1 reachable.
    return static_cast<float>(static_cast<double>(Engine()() >> 11) * (1.0 / 9007199254740991.0));
}

float Random::Range(float min, float max) { return min + (max - min) * Value(); }

} // namespace engine
