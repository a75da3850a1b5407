#pragma once

#include <optional>
#include <string_view>

namespace app {

// What --play and the `play` op start: a game type, a sub-mode, a level and optionally a vehicle.
struct PlaySpec {
    int type = 0;
    int submode = 0;
    int level = 0;
    std::optional<int> vehicle; // absent: keep the stored "CurrentVehicle"
};

// "TYPE:SUBMODE:LEVEL[:VEHICLE]"; throws std::invalid_argument naming the faulty part.
PlaySpec ParsePlaySpec(std::string_view text);
// Throws std::invalid_argument naming the number and the range it must lie in: the game types,
// the type's own sub-modes (free drive has none: 0), its levels and the garage's vehicles.
void ValidatePlaySpec(const PlaySpec& spec);

// The sub-modes of a game type: [first, first + count).
struct SubmodeRange {
    int first;
    int count;
};
SubmodeRange SubmodesOf(int gameType);

} // namespace app
