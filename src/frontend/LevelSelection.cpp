/*
 * Sets up a level panel when it opens and starts the chosen level. OnEnable takes the level group
 * from the object's name, locks the buttons, marks the next level and sets the scroll target that
 * Update glides towards. A level starts either directly through SelectLevel or, after a rewarded
 * advert, through SkipLevel, SkipLevelDone and waitSkipLevel. Both ways store the level number and
 * load the GamePlay scene behind the loading panel.
 */
#include "frontend/LevelSelection.h"

#include "frontend/MenuAds.h"
#include "frontend/SceneLoads.h"
#include "engine/ui/InterfaceSounds.h"

#include "ads/Data_Quarro.h"
#include "engine/app/Application.h"
#include "engine/core/Errors.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/media/Animator.h"
#include "engine/ui/Button.h"
#include "state/GlobalConstant.h"
#include "state/StoredKeys.h"
#include "state/Wallet.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

namespace frontend {

using G = state::GlobalConstant;
using engine::ui::InterfaceSounds;
namespace keys = state::keys;

const engine::TypeInfo<LevelSelection> LevelSelection::type{
    "LevelSelection",
    engine::Fields{{"ModeSelection", &LevelSelection::ModeSelection},
                   {"loadingPanel", &LevelSelection::loadingPanel},
                   {"levelButtons", &LevelSelection::levelButtons},
                   {"SkipLevelbtn", &LevelSelection::SkipLevelbtn},
                   {"FakeLoading", &LevelSelection::FakeLoading},
                   {"Grage", &LevelSelection::Grage},
                   {"Tutorial", &LevelSelection::Tutorial},
                   {"rect", &LevelSelection::rect},
                   {"Adscaller", &LevelSelection::Adscaller},
                   {"objname", &LevelSelection::objname},
                   {"stoprect", &LevelSelection::stoprect},
                   {"value", &LevelSelection::value},
                   {"Skiplevelno", &LevelSelection::Skiplevelno}},
    engine::Operations{{"SelectLevel", &LevelSelection::SelectLevel},
                       {"Back", &LevelSelection::Back},
                       {"FakeLoad", &LevelSelection::FakeLoad},
                       {"SkipLevel", &LevelSelection::SkipLevel},
                       {"SkipLevelDone", &LevelSelection::SkipLevelDone},
                       {"waitSkipLevel", &LevelSelection::waitSkipLevel},
                       {"coinadd", &LevelSelection::coinadd},
                       {"RewardUser", &LevelSelection::RewardUser},
                       {"Speed", &LevelSelection::Speed}}};

namespace {
// The panels whose name sets the level group, and the group's level count.
struct Group {
    std::string_view panel;
    int levelmode;
    int levels;
};
// The names are compared exactly with the panel object's name, so renaming a panel in the scene
// needs the same change here.
constexpr std::array<Group, 6> kGroups{{{"Sunny Selection", 0, 60},
                                        {"Multiplayer Sunny Selection", 1, 10},
                                        {"MagaRamp Sunny Selection", 2, 20},
                                        {"GtStunt Sunny Selection", 3, 10},
                                        {"ParkingMode Selection", 4, 30},
                                        {"Neno Selection", 5, 15}}};
constexpr int kDefaultLevels = 60; // a group outside the table counts as a career one

int LevelsOfGroup(int levelmode) {
    for (const Group& g : kGroups)
        if (g.levelmode == levelmode) return g.levels;
    return kDefaultLevels;
}

// Scroll targets for the highest open level: {first level of the range, target}.
struct Stop {
    int from;
    float target;
};
// Must stay in ascending order of the first level, because ScrollTarget keeps the last entry
// reached. The final entry sends the strip back to its start position of 0.
constexpr std::array<Stop, 16> kStops{{{4, -2870},
                                       {7, -5150},
                                       {11, -7465},
                                       {14, -9780},
                                       {18, -12090},
                                       {22, -14390},
                                       {26, -16690},
                                       {30, -18990},
                                       {34, -21290},
                                       {38, -23590},
                                       {42, -25890},
                                       {46, -28190},
                                       {50, -30490},
                                       {54, -32790},
                                       {58, -34510},
                                       {61, 0}}};

constexpr float kStopAfter = 0.975f; // seconds the strip glides at most
constexpr int kRewardCoins = 1000;
} // namespace

// An unlocked level of 12 passes the entries for 4, 7 and 11 and gives -7465; anything below 4
// gives 0.
float LevelSelection::ScrollTarget(int unlocked) {
    float target = 0;
    for (const Stop& s : kStops)
        if (unlocked >= s.from) target = s.target;
    return target;
}

void LevelSelection::OnEnable() {
    ads::Data_Quarro::SendScreenName("Level Selection");
    stoprect = false;
    value = 0;
    moving_ = false;
    CancelInvoke(&LevelSelection::Speed); // a stop left from an earlier opening must not cut this glide
    FakeLoading->SetActive(false);

    objname = gameObject().name;
    // Has to run before Highlight, which reads the group's level count through G::levelmode. A
    // name outside the table leaves the group as it was.
    for (const Group& g : kGroups)
        if (g.panel == objname) G::levelmode = g.levelmode;

    const int subMode = state::Get(keys::Mode);
    // Level 0 is always open, whatever a damaged store says.
    const int unlocked = std::max(0, state::Get(keys::ModeLevelsUnlocked(subMode)));

    const engine::Vec3 start = rect->localPosition();
    // Each opening starts the glide from x = 0 and keeps the strip's height.
    rect->SetLocalPosition({0, start.y, 0});
    Lock(unlocked);
    Highlight(unlocked);

    value = ScrollTarget(unlocked);
    // The first scroll stop begins at level 4, so below it there is nothing to glide to.
    if (unlocked <= 3) stoprect = true;

    const bool online =
        engine::Application::internetReachability() != engine::NetworkReachability::NotReachable;
    // Offers the skip on the first locked level: with 4 unlocked, the button at index 5. The last
    // level has none after it. The size is cast before the subtraction, so an empty list gives -1
    // instead of wrapping round.
    if (online && unlocked < static_cast<int>(SkipLevelbtn.size()) - 1)
        engine::At(SkipLevelbtn, unlocked + 1, "LevelSelection.SkipLevelbtn")->SetActive(true);
}

// Levels count from 0, so an unlocked value of 2 opens three buttons. Child 1 of each button is
// what shows on a closed level, and child 0 is the mark Highlight uses, so the order of children
// matters.
void LevelSelection::Lock(int unlocked) {
    for (int k = 0; k < static_cast<int>(levelButtons.size()); ++k) {
        engine::ui::Button& button = *levelButtons[static_cast<std::size_t>(k)];
        const bool open = k <= unlocked;
        button.interactable = open;
        button.transform().GetChild(1).gameObject().SetActive(!open);
    }
}

void LevelSelection::Highlight(int unlocked) {
    const int count = LevelsOfGroup(G::levelmode);
    // In a group of 10, an unlocked value of 4 marks button 4, and 10, with everything finished,
    // marks the last button, 9. A higher value marks none.
    const int next = unlocked < count ? unlocked : unlocked == count ? count - 1 : -1;
    // A group count larger than this panel's list (the group of another panel) marks nothing.
    if (next < 0 || next >= static_cast<int>(levelButtons.size())) return;
    engine::ui::Button& button = *levelButtons[static_cast<std::size_t>(next)];
    button.transform().GetChild(0).gameObject().SetActive(true);
    if (auto* animator = button.gameObject().GetComponent<engine::Animator>()) animator->enabled = true;
}

void LevelSelection::Update() {
    if (stoprect) return;
    const engine::Vec3 at = rect->localPosition();
    // Targets are negative and the strip moves left, so a smaller x means the target has been
    // passed.
    if (at.x < value) {
        stoprect = true;
        return;
    }
    const float step = engine::Clamp01(engine::Time::deltaTime());
    // The end point moves along with the strip, so this is a steady speed of value units per
    // second, not an easing: with a target of -2870, a frame of 0.02 s moves it by -57.4. The
    // clamp limits one long frame to a single full distance.
    rect->SetLocalPosition(engine::Lerp(at, at + engine::Vec3(value, 0, 0), step));
    if (!moving_) { // the first moving frame's stop is the one that ends the glide
        moving_ = true;
        Invoke(&LevelSelection::Speed, kStopAfter);
    }
}

// Ends the glide by time. At that speed 0.975 s covers about 97.5 percent of the way, so this
// usually comes before the position test in Update.
void LevelSelection::Speed() { stoprect = true; }

void LevelSelection::SelectLevel(int i) {
    Grage->SetActive(false);
    loadingPanel->SetActive(true);
    // Stored before the load begins, so the number is in place when the GamePlay scene starts.
    state::Set(keys::LevelNo, i);
    // The flag is tested here and cleared below, so the tutorial is hidden only on a start that
    // finds it set.
    if (G::OpenModeSelection) Tutorial->SetActive(false);
    ads::Data_Quarro::SendScreenName("Main Loading");
    G::OpenModeSelection = false;
    InterfaceSounds::Click();
    frontend::menu_ads::ShowInterstitial("Level_Loading");
    frontend::LoadBehind(*loadingPanel, "GamePlay", "LevelSelection.loadingPanel");
}

void LevelSelection::Back() {
    gameObject().SetActive(false);
    if (G::modeno < 5) {
        FakeLoading->SetActive(true);
        // The panel is already inactive at this point, so the step to the mode selection depends
        // on delayed calls still running for an inactive object.
        Invoke(&LevelSelection::FakeLoad, 3.0f);
    } else {
        ModeSelection->SetActive(true);
    }
    InterfaceSounds::Back();
}

void LevelSelection::FakeLoad() { ModeSelection->SetActive(true); }

void LevelSelection::SkipLevel(int LevelNO) {
    // Kept in a field because the steps after the advert take no argument; waitSkipLevel reads the
    // number from here.
    Skiplevelno = LevelNO;
    InterfaceSounds::Click();
    frontend::menu_ads::ShowRewarded(11, "LevelSelection_SkipLevel_Rewarded" + std::to_string(LevelNO));
}

void LevelSelection::SkipLevelDone() { Invoke(&LevelSelection::waitSkipLevel, 0.5f); }

// Mirrors SelectLevel for a skipped level, but also sets G::SkipLevelbtn and shows the rectangle
// advert in place of the interstitial.
void LevelSelection::waitSkipLevel() {
    Adscaller->SetActive(false);
    Grage->SetActive(false);
    loadingPanel->SetActive(true);
    G::SkipLevelbtn = true;
    state::Set(keys::LevelNo, Skiplevelno);
    frontend::menu_ads::ShowMREC();
    if (G::OpenModeSelection) Tutorial->SetActive(false);
    ads::Data_Quarro::SendScreenName("Main Loading");
    G::OpenModeSelection = false;
    InterfaceSounds::Click();
    frontend::LoadBehind(*loadingPanel, "GamePlay", "LevelSelection.loadingPanel");
}

// Only asks for the advert; the coins are added in RewardUser.
void LevelSelection::coinadd() {
    InterfaceSounds::Click();
    frontend::menu_ads::ShowRewarded(9, "LevelSelection_1000coins_Rewarded");
}

void LevelSelection::RewardUser() {
    state::wallet::Add(kRewardCoins);
    ads::Data_Quarro::RestoreMasterVolume();
}

} // namespace frontend
