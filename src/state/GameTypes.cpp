/*
 * Numbers the sub-modes in one constant table and maps game types, panel indices and environment
 * buttons onto it with functions that keep no state. GameTypeForPanelIndex yields a game type,
 * SubModeFor combines it with an environment button, and FindSubMode turns the resulting number
 * into its row. The switches repeat numbers held in the table, so a change to its numbering has to
 * be made in them too.
 */
#include "state/GameTypes.h"

namespace state {
namespace {

// Row n must hold number n, with no gaps, because FindSubMode indexes by number instead of
// searching.
constexpr SubMode kSubModes[kSubModeCount] = {
    {0, "Sunny Mode", kCareer, 60, 0},
    {1, "Mountain Mode", kCareer, 60, 1},
    {2, "City Mode", kCareer, 60, 2},
    {3, "Night Mode", kCareer, 60, kNightSky},
    {4, "Multiplayer Sunny Mode", kRace, 10, 0},
    {5, "Multiplayer Mountain Mode", kRace, 10, 1},
    {6, "Multiplayer City Mode", kRace, 10, 2},
    {7, "Multiplayer Night Mode", kRace, 10, kNightSky},
    {8, "MagaRamp Sunny Mode", kMegaRamp, 20, 0},
    {9, "MagaRamp Mountain Mode", kMegaRamp, 20, 1},
    {10, "MagaRamp City Mode", kMegaRamp, 20, 2},
    {11, "MagaRamp Night Mode", kMegaRamp, 20, kNightSky},
    {12, "GtStunt Sunny Mode", kGtStunt, 10, 0},
    {13, "GtStunt Mountain Mode", kGtStunt, 10, 1},
    {14, "GtStunt City Mode", kGtStunt, 10, 2},
    {15, "GtStunt Night Mode", kGtStunt, 10, kNightSky},
    {16, "", kParking, 30, 1},
    {17, "Gta MagaRamp Sunny Mode", kGtaMegaRamp, 1, 0},
    {18, "Gta MagaRamp Mountain Mode", kGtaMegaRamp, 1, 1},
    {19, "Gta MagaRamp City Mode", kGtaMegaRamp, 1, 2},
    {20, "Gta MagaRamp Night Mode", kGtaMegaRamp, 1, kNightSky},
    {21, "", kMonsterTruck, 30, kNightSky},
};

} // namespace

std::string_view ModeName(int gameType) {
    switch (gameType) {
    case kCareer:
        return "Challenge Mode";
    case kRace:
        return "Multiplayer Mode";
    case kMegaRamp:
        return "MagaRamp Mode";
    case kGtStunt:
        return "GtStunt Mode";
    case kParking:
        return "Parking Mode";
    case kGtaMegaRamp:
        return "Gta MagaRamp Mode";
    case kMonsterTruck:
        return "Monster Truck Mode";
    default:
        return "Free Mode";
    }
}

int GameTypeForPanelIndex(int index) { return index == 0 || (index >= 2 && index <= 7) ? index : kFreeDrive; }

const SubMode* FindSubMode(int number) {
    return number >= 0 && number < kSubModeCount ? &kSubModes[number] : nullptr;
}

int FirstEnvironmentSubMode(int gameType) {
    switch (gameType) {
    case kCareer:
        return 0;
    case kRace:
        return 4;
    case kMegaRamp:
        return 8;
    case kGtStunt:
        return 12;
    case kGtaMegaRamp:
        return 17;
    // Button 3 gives 18 + 3 = 21, the monster-truck row.
    case kMonsterTruck:
        return 18;
    default:
        return -1;
    }
}

int SubModeFor(int gameType, int environmentButton) {
    // Parking is settled first, because its -1 from FirstEnvironmentSubMode would hand the button
    // number back.
    if (gameType == kParking) return 16;
    const int first = FirstEnvironmentSubMode(gameType);
    // Free drive has no block of its own, so its button comes back as it is; kRace with button 3
    // goes on to 4 + 3 = 7.
    if (first < 0 || environmentButton >= 4) return environmentButton;
    return first + environmentButton;
}

int LevelCount(int gameType) {
    switch (gameType) {
    case kCareer:
        return 60;
    case kRace:
        return 10;
    case kMegaRamp:
        return 20;
    case kGtStunt:
        return 11; // the panel shows 10; "next" after the tenth plays index 10
    case kParking:
    case kMonsterTruck:
        return 30;
    default:
        return 1; // the free-drive and Gta maps
    }
}

} // namespace state
