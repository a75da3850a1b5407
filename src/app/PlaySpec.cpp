/*
 * Turns the text of a play request into a PlaySpec in two separate steps. ParsePlaySpec checks
 * only the shape and that each part is a whole number, so -1 or 999 gets through it;
 * ValidatePlaySpec then holds the numbers against the ranges of the chosen game type. SubmodesOf
 * supplies the sub-mode range that the second step compares with and quotes in its message.
 */
#include "app/PlaySpec.h"

#include "state/GameTypes.h"
#include "state/StoredKeys.h"

#include <charconv>
#include <stdexcept>
#include <string>
#include <vector>

namespace app {
namespace {

constexpr int kGameTypes = 8;

// Both ends are included: (1, 4) gives "1 to 4", and (16, 16) gives just "16".
std::string Range(int first, int last) {
    return first == last ? std::to_string(first) : std::to_string(first) + " to " + std::to_string(last);
}

std::string TypeLabel(int type) {
    return "game type " + std::to_string(type) + " (" + std::string(state::ModeName(type)) + ")";
}

} // namespace

// Parking has the single sub-mode 16. A type whose first environment sub-mode is negative gets {0,
// 1} and so accepts only 0; the others get four in a row.
SubmodeRange SubmodesOf(int gameType) {
    if (gameType == state::kParking) return {16, 1};
    const int first = state::FirstEnvironmentSubMode(gameType);
    return first < 0 ? SubmodeRange{0, 1} : SubmodeRange{first, 4};
}

PlaySpec ParsePlaySpec(std::string_view text) {
    static constexpr const char* kParts[] = {"TYPE", "SUBMODE", "LEVEL", "VEHICLE"};
    const std::string shape = "--play expects TYPE:SUBMODE:LEVEL[:VEHICLE], not '" + std::string(text) + "'";
    std::vector<int> numbers;
    std::size_t start = 0;
    while (true) {
        // Checked before a fifth part is read, which also keeps numbers.size() a valid index into
        // kParts below.
        if (numbers.size() == 4) throw std::invalid_argument(shape);
        const std::size_t colon = text.find(':', start);
        const std::string_view part =
            text.substr(start, colon == std::string_view::npos ? colon : colon - start);
        int value = 0;
        const auto [ptr, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
        // All three tests are needed: "1:2:" leaves LEVEL empty, a number too large for int sets
        // ec, and "3x" parses as 3 but stops short of the end.
        if (part.empty() || ec != std::errc() || ptr != part.data() + part.size())
            throw std::invalid_argument(std::string("--play: ") + kParts[numbers.size()] +
                                        " must be a whole number, not '" + std::string(part) + "'");
        numbers.push_back(value);
        if (colon == std::string_view::npos) break;
        start = colon + 1;
    }
    if (numbers.size() < 3) throw std::invalid_argument(shape);
    PlaySpec spec{numbers[0], numbers[1], numbers[2], {}};
    if (numbers.size() == 4) spec.vehicle = numbers[3];
    return spec;
}

void ValidatePlaySpec(const PlaySpec& spec) {
    // The type goes first because the lookups below are made with it.
    if (spec.type < 0 || spec.type >= kGameTypes)
        throw std::invalid_argument("game type " + std::to_string(spec.type) + " is outside 0 to " +
                                    std::to_string(kGameTypes - 1));
    const SubmodeRange submodes = SubmodesOf(spec.type);
    const int lastSubmode = submodes.first + submodes.count - 1;
    if (spec.submode < submodes.first || spec.submode > lastSubmode)
        throw std::invalid_argument("sub-mode " + std::to_string(spec.submode) + " does not belong to " +
                                    TypeLabel(spec.type) + ": use " + Range(submodes.first, lastSubmode));
    const int levels = state::LevelCount(spec.type);
    if (spec.level < 0 || spec.level >= levels)
        throw std::invalid_argument("level " + std::to_string(spec.level) + " does not exist in " +
                                    TypeLabel(spec.type) + ": use " + Range(0, levels - 1));
    if (spec.vehicle && (*spec.vehicle < 0 || *spec.vehicle >= state::kOwnedVehicleCount))
        throw std::invalid_argument("vehicle " + std::to_string(*spec.vehicle) + " is outside 0 to " +
                                    std::to_string(state::kOwnedVehicleCount - 1));
}

} // namespace app
