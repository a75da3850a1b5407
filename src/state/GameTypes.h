#pragma once

#include <string_view>

namespace state {

// Game types ("modeno") and sub-modes ("Mode"): their numbering, names and environments.
enum GameType : int {
    kCareer = 0,
    kFreeDrive = 1,
    kRace = 2,
    kMegaRamp = 3,
    kGtStunt = 4,
    kParking = 5,
    kGtaMegaRamp = 6,
    kMonsterTruck = 7,
};

// "Challenge Mode", "Free Mode", ...; any number that is not a game type reads as free drive,
// as the mode panel treats it.
std::string_view ModeName(int gameType);
// The game type a mode-panel index selects: 0 and 2 to 7 as they are, anything else free drive.
int GameTypeForPanelIndex(int index);

// Sky pick of an environment: entry 0..2 of the sky list, or night (day light off, night light
// on, sky entry 3).
inline constexpr int kNightSky = 3;

struct SubMode {
    int number;
    std::string_view name; // the name reported when it is chosen; empty for parking
    int gameType;
    int levels; // levels of the sub-mode's list
    int sky;    // 0..2, or kNightSky
};
inline constexpr int kSubModeCount = 22; // 0..20, plus 21: the monster-truck night environment
// The sub-mode row, or nullptr outside 0..21.
const SubMode* FindSubMode(int number);

// The first of the four consecutive environment sub-modes a game type reads ("environment by
// sub-mode"): 0, 4, 8, 12, 17, 18; -1 for free drive and parking, which have none.
int FirstEnvironmentSubMode(int gameType);
// The sub-mode an environment button (0..3) selects for a game type: the type's first
// environment sub-mode plus the button; parking is always 16. Buttons 4 or more are passed
// through unchanged, as the menu stores them.
int SubModeFor(int gameType, int environmentButton);

// Levels selectable per game type (the level list each one plays from).
int LevelCount(int gameType);

} // namespace state
