/*
 * Builds event names by joining fixed text with decimal numbers. The level functions take their
 * text from a table indexed by modeno through one shared helper, which yields nullopt where the
 * table has no entry; the others concatenate directly and return a string for any number.
 */
#include "services/AnalyticsNames.h"

#include <array>

namespace services::analytics_names {
namespace {
// Length of the three tables and the bound Pick checks. Raising it without adding entries leaves
// nullptr at the end, which Pick turns into no event.
constexpr int kTypes = 8;
// Per game type (modeno 0..7); nullptr where the type sends no such event.
constexpr std::array<const char*, kTypes> kStart{
    "Career_Mode_level_Start_",      "Free_Mode_Start",
    "Multiplayer_Mode_level_Start_", "MagaRamp_Mode_level_Start_",
    "GtStunt_Mode_Start_new2",       "Parking_Mode_level_Start_",
    "Gta_MagaRamp_Mode_Start_",      nullptr};
constexpr std::array<const char*, kTypes> kComplete{
    "Career_Mode_Complete_",       "Free_Mode_Complete_",
    "Multiplayer_Mode_Complete_",  "MagaRamp_Mode_Complete_new2",
    "GtStunt_Mode_Complete_",      "Parking_Mode_Complete_",
    "Gta_MagaRamp_Mode_Complete_", nullptr};
// Only the start of the name; the callers pass the failure reason as the suffix. Type 5 is empty
// here, and its failure text comes from ParkingFailedHitHurdles.
constexpr std::array<const char*, kTypes> kFailPrefix{"Career_Mode",       "Free_Mode",    "Multiplayer_Mode",
                                                      "MagaRamp_Mode",     "GtStunt_Mode", nullptr,
                                                      "Gta_MagaRamp_Mode", nullptr};

std::optional<std::string> Pick(const std::array<const char*, kTypes>& names, int modeno, const char* suffix,
                                int level) {
    // The range test must come first, since it guards the index: a negative modeno would become a
    // huge size_t.
    if (modeno < 0 || modeno >= kTypes || !names[static_cast<std::size_t>(modeno)]) return std::nullopt;
    // LevelFailedTimeOver(0, 5) gives Career_Mode_Failed_time_over5, and LevelStart(4, 2) gives
    // GtStunt_Mode_Start_new22.
    return std::string(names[static_cast<std::size_t>(modeno)]) + suffix + std::to_string(level);
}
} // namespace

std::optional<std::string> LevelStart(int modeno, int level) { return Pick(kStart, modeno, "", level); }
std::optional<std::string> LevelComplete(int modeno, int level) { return Pick(kComplete, modeno, "", level); }
std::optional<std::string> LevelFailedTimeOver(int modeno, int level) {
    return Pick(kFailPrefix, modeno, "_Failed_time_over", level);
}
std::optional<std::string> LevelFailedDownTrack(int modeno, int level) {
    return Pick(kFailPrefix, modeno, "_Failed_down_track", level);
}
std::string ParkingFailedHitHurdles(int level) {
    return "Parking_Mode_Failed_Hit_Hurdles" + std::to_string(level);
}
std::string DaysPlaying(int day) { return "days_playing" + std::to_string(day); }

std::string ProgressionStart(int currentMode, int currentLevel) {
    return "Mode" + std::to_string(currentMode) + "Level" + std::to_string(currentLevel);
}
std::string ProgressionComplete(int currentMode, int currentLevel) {
    return "Mode" + std::to_string(currentMode) + "Level Complete" + std::to_string(currentLevel);
}
// The reason goes in unchanged: mode 2, kFailTimeOver and level 5 give Mode2Time Over5.
std::string ProgressionFail(int currentMode, const std::string& reason, int currentLevel) {
    return "Mode" + std::to_string(currentMode) + reason + std::to_string(currentLevel);
}

} // namespace services::analytics_names
