/*
 * Builds the composite key names, lists the catalogued keys with their defaults, and passes typed
 * reads and writes to the settings store. Names made at run time go through Intern, so the views
 * inside keys and catalogue rows stay valid. Each composite-key function fills its own name table
 * on its first call and afterwards looks names up in it. Catalogue calls those same functions, so
 * its rows and the keys used in play are spelled alike.
 */
#include "state/StoredKeys.h"

#include "engine/store/SettingsStore.h"

#include <set>
#include <string>
#include <vector>

namespace state {
namespace {

// Composite key names live as long as the process, so keys can hold views of them.
std::string_view Intern(std::string name) {
    // A std::set does not move its elements when it grows, so views handed out earlier stay good;
    // a growing vector of strings could move the characters of short ones.
    static std::set<std::string, std::less<>> pool;
    if (auto it = pool.find(name); it != pool.end()) return *it;
    return *pool.insert(std::move(name)).first;
}

// The common ranges are built once, so reading a composite key in play costs no allocation.
template <int N> struct Names {
    std::string_view names[N];
    Names(const char* prefix, const char* suffix) {
        for (int i = 0; i < N; ++i)
            names[i] = Intern(prefix + std::to_string(i) + suffix);
    }
    std::string_view operator()(int n, const char* prefix, const char* suffix) const {
        // Numbers outside the range still get a key: 22 yields "Mode22LevelsUnlocked", built as a
        // string on each call but pooled once. Prefix and suffix must match the constructor's, or
        // names inside and outside the range would differ in form.
        return n >= 0 && n < N ? names[n] : Intern(prefix + std::to_string(n) + suffix);
    }
};

} // namespace

namespace keys {
IntKey ModeLevelsUnlocked(int subMode) {
    static const Names<kSubModeKeyCount> names("Mode", "LevelsUnlocked");
    return {names(subMode, "Mode", "LevelsUnlocked")};
}
IntKey Vehicle(int vehicle) {
    // One name more than the catalogue lists: "Vehicle35" is prebuilt here but has no catalogue
    // row.
    static const Names<kOwnedVehicleCount + 1> names("Vehicle", "");
    return {names(vehicle, "Vehicle", "")};
}
IntKey AchievementAvailable(int achievement) {
    static const Names<kAchievementCount> names("Achievement", "Available");
    return {names(achievement, "Achievement", "Available")};
}
IntKey AchievementClaimed(int achievement) {
    static const Names<kAchievementCount> names("Achievement", "Claimed");
    return {names(achievement, "Achievement", "Claimed")};
}
StringKey Controls(int action) {
    static const auto names = [] {
        std::vector<std::string_view> n;
        for (std::string_view a : kBoundActions)
            n.push_back(Intern("Controls" + std::string(a)));
        return n;
    }();
    // Unlike the numbered keys, this has no way out of range: an action past the end, or a
    // negative one made huge by the cast, makes at() throw std::out_of_range.
    return {names.at(static_cast<std::size_t>(action))};
}
} // namespace keys

const std::vector<CatalogueEntry>& Catalogue() {
    static const std::vector<CatalogueEntry> catalogue = [] {
        std::vector<CatalogueEntry> c;
        // The type of the fallback picks the variant alternative, which is how a row records
        // whether its key is an int or a float.
        for (const IntKey& k : {keys::Coins,          keys::Mode,         keys::LevelNo,
                                keys::CurrentVehicle, keys::GameTime,     keys::GameEarnings,
                                keys::Sound,          keys::QualityLevel, keys::carcontrol,
                                keys::PRIVACYPOLICEY, keys::UserProfiles, keys::CurrentCountry,
                                keys::RATEUSCONTER,   keys::RateUS,       keys::NotifactionCount,
                                keys::NewAdsa,        keys::Sceneno,      keys::FirstTime,
                                keys::Tutorial,       keys::Video2Count,  keys::Video3Count,
                                keys::CoinsMode,      keys::SelectedMode, keys::watchadcount,
                                keys::FirstOpen,      keys::TestDriveCar, keys::PrivousSelectedCar})
            c.push_back({k.name, k.fallback});
        for (const IntKey& k :
             {keys::DisplayMode, keys::ResolutionWidth, keys::ResolutionHeight, keys::Vsync, keys::ColourPalette})
            c.push_back({k.name, k.fallback});
        // A StringKey carries no fallback; the string_view alternative marks the row as a string
        // key.
        c.push_back({keys::CurrentName.name, std::string_view{}});
        for (const FloatKey& k :
             {keys::MusicVolume, keys::SoundVolume, keys::InterfaceScale, keys::MasterVolume})
            c.push_back({k.name, k.fallback});
        for (std::size_t a = 0; a < std::size(keys::kBoundActions); ++a)
            c.push_back({keys::Controls(static_cast<int>(a)).name, std::string_view{}});
        for (int n = 0; n < kSubModeKeyCount; ++n)
            c.push_back({keys::ModeLevelsUnlocked(n).name, 0});
        for (int n = 0; n < kOwnedVehicleCount; ++n)
            c.push_back({keys::Vehicle(n).name, 0});
        for (int n = 0; n < kAchievementCount; ++n) {
            c.push_back({keys::AchievementAvailable(n).name, 0});
            c.push_back({keys::AchievementClaimed(n).name, 0});
        }
        return c;
    }();
    return catalogue;
}

int Get(IntKey key) { return engine::Prefs().GetInt(key.name, key.fallback); }
float Get(FloatKey key) { return engine::Prefs().GetFloat(key.name, key.fallback); }
const std::string& Get(StringKey key) { return engine::Prefs().GetString(key.name); }
void Set(IntKey key, int value) { engine::Prefs().SetInt(key.name, value); }
void Set(FloatKey key, float value) { engine::Prefs().SetFloat(key.name, value); }
void Set(StringKey key, std::string_view value) { engine::Prefs().SetString(key.name, value); }
// Tells an absent key from one stored with its fallback value, which Get cannot.
bool Has(IntKey key) { return engine::Prefs().HasKey(key.name); }

} // namespace state
