#pragma once

#include <optional>
#include <string>

// The names of the game's analytics events, built in one place so every screen sends exactly the
// same text. Numbers are appended in plain decimal with no separator. A game type without such an
// event gets nothing.
namespace services::analytics_names {

std::optional<std::string> LevelStart(int modeno, int level);
std::optional<std::string> LevelComplete(int modeno, int level);
std::optional<std::string> LevelFailedTimeOver(int modeno, int level);
std::optional<std::string> LevelFailedDownTrack(int modeno, int level);
std::string ParkingFailedHitHurdles(int level);
std::string DaysPlaying(int day);

// Game-analytics progression texts.
std::string ProgressionStart(int currentMode, int currentLevel);
std::string ProgressionComplete(int currentMode, int currentLevel);
std::string ProgressionFail(int currentMode, const std::string& reason, int currentLevel);
inline constexpr const char* kFailTimeOver = "Time Over";
inline constexpr const char* kFailDownTrack = "Vehicle Down From Track";

// Suffixes of the critical error events of guarded steps, exactly as sent (spaces included).
namespace errors {
inline constexpr const char* kGameManagerNotFound = " error due to GameManager.instance not found ";
inline constexpr const char* kMpManagerInstanceNotFound = " error due to MP_Manager.Instance not found ";
inline constexpr const char* kFinishSoundNotFound = " error due to finsihsound not found ";
inline constexpr const char* kFinishSoundAgain = "  again error due to finsihsound not found ";
inline constexpr const char* kTimerCountDownNotFound = " error due to  TimerCountDown not found ";
inline constexpr const char* kMpManagerUserInfo =
    " error due to MP_Manager not found or GetComponent userinfo";
inline constexpr const char* kMpManagerUserInfoAgain =
    "again error due to MP_Manager not found or GetComponent userinfo";
inline constexpr const char* kVehicleObject = " error due to vehicle object";
inline constexpr const char* kVehicleObjectAgain = "again error due to vehicle object";
inline constexpr const char* kVehicleObjectElseAgain = " else case again error due to vehicle object";
inline constexpr const char* kWatchVideoAdPanel = " error due to  watch video adpanel";
inline constexpr const char* kGameplayPanel = " error due to   gameplay panel";
inline constexpr const char* kTimerObj = " error due to   timerobj missing or not found";
inline constexpr const char* kMainCam = " error due to maincam missing or not getcomponent";
} // namespace errors

} // namespace services::analytics_names
