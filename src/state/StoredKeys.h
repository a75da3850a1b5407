#pragma once

#include <string_view>
#include <variant>
#include <vector>

namespace state {

// The catalogue of stored keys: every key the game keeps in the settings store, with its type and
// the value a reader gets when it is absent. Code names keys only through this catalogue.
struct IntKey {
    std::string_view name;
    int fallback = 0;
};
struct FloatKey {
    std::string_view name;
    float fallback = 0.0f;
};
struct StringKey {
    std::string_view name;
};

namespace keys {
// Progress and economy
inline constexpr IntKey Coins{"Coins"};
inline constexpr IntKey Mode{"Mode"};
inline constexpr IntKey LevelNo{"LevelNo"};
inline constexpr IntKey CurrentVehicle{"CurrentVehicle"};
inline constexpr IntKey GameTime{"GameTime"};
inline constexpr IntKey GameEarnings{"GameEarnings"};
// Options, profile and markers
inline constexpr IntKey Sound{"Sound"}; // the menu writes 1 when it is absent
inline constexpr IntKey QualityLevel{"QualityLevel"};
inline constexpr IntKey carcontrol{"carcontrol"};
inline constexpr IntKey PRIVACYPOLICEY{"PRIVACYPOLICEY"};
inline constexpr IntKey UserProfiles{"UserProfiles"};
inline constexpr StringKey CurrentName{"CurrentName"};
inline constexpr IntKey CurrentCountry{"CurrentCountry"};
inline constexpr IntKey RATEUSCONTER{"RATEUSCONTER"};
inline constexpr IntKey RateUS{"Rate US"};
inline constexpr IntKey NotifactionCount{"Notifaction Count"};
inline constexpr IntKey NewAdsa{"NewAdsa"};
inline constexpr IntKey Sceneno{"Sceneno"};
inline constexpr IntKey FirstTime{"FirstTime"};
inline constexpr IntKey Tutorial{"Tutorial"};
// A test drive in progress, kept so that a game quit during it gives the tried vehicle back at
// the next start: the tried vehicle (-1: none) and the one to restore.
inline constexpr IntKey TestDriveCar{"TestDriveCar", -1};
inline constexpr IntKey PrivousSelectedCar{"PrivousSelectedCar"};
// Rewarded coin offers
inline constexpr IntKey Video2Count{"Video2Count"};
inline constexpr IntKey Video3Count{"Video3Count"};
// Music and effects volumes, 0..1: the desktop sound page writes them; the interface sounds and
// the windowed mixer read them.
inline constexpr FloatKey MusicVolume{"MusicVolume", 1.0f};
inline constexpr FloatKey SoundVolume{"SoundVolume", 1.0f};
// Read by the game but written by nothing: readers always get these defaults.
inline constexpr IntKey CoinsMode{"CoinsMode"};
inline constexpr IntKey SelectedMode{"SelectedMode"};
inline constexpr IntKey watchadcount{"watchadcount"};
inline constexpr IntKey FirstOpen{"FirstOpen"};

// Desktop options (the settings panel's display, sound and controls pages).
inline constexpr IntKey DisplayMode{"DisplayMode"}; // 0 window, 1 borderless full screen, 2 full screen
inline constexpr IntKey ResolutionWidth{"ResolutionWidth", 1280};
inline constexpr IntKey ResolutionHeight{"ResolutionHeight", 720};
inline constexpr IntKey Vsync{"Vsync", 1};
inline constexpr FloatKey InterfaceScale{"InterfaceScale", 1.0f}; // 0.75 .. 1.25
inline constexpr FloatKey MasterVolume{"MasterVolume", 1.0f};
inline constexpr IntKey ColourPalette{"ColourPalette"}; // 0 standard, 1 colour-blind safe

// The rebindable actions, in the order of frontend::Action; each keeps its bindings in
// "Controls" + name (empty or absent: the defaults).
inline constexpr std::string_view kBoundActions[] = {"Throttle",  "Brake",   "SteerLeft", "SteerRight",
                                                     "Handbrake", "Nitro",   "Pause",     "FocusPrevious",
                                                     "FocusNext", "Confirm", "Back"};
StringKey Controls(int action);

// Composite keys: plain concatenations with the number in decimal ("Mode3LevelsUnlocked").
IntKey ModeLevelsUnlocked(int subMode);
IntKey Vehicle(int vehicle);
IntKey AchievementAvailable(int achievement);
IntKey AchievementClaimed(int achievement);
} // namespace keys

inline constexpr int kSubModeKeyCount = 22;   // "Mode0LevelsUnlocked" .. "Mode21LevelsUnlocked"
inline constexpr int kOwnedVehicleCount = 35; // "Vehicle0" .. "Vehicle34"
inline constexpr int kAchievementCount = 7;

// One row of the catalogue, composite keys expanded over their ranges.
struct CatalogueEntry {
    std::string_view name;
    std::variant<int, float, std::string_view> fallback; // the type of the key and its default
};
const std::vector<CatalogueEntry>& Catalogue();

// The current settings store through the catalogue.
int Get(IntKey key);
float Get(FloatKey key);
const std::string& Get(StringKey key);
void Set(IntKey key, int value);
void Set(FloatKey key, float value);
void Set(StringKey key, std::string_view value);
bool Has(IntKey key);

} // namespace state
