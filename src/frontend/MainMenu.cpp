/*
 * Drives the menu by switching panels on and off and by writing the player's choices into
 * GlobalConstant and the stored keys. OnEnable consumes the flags left by the last level run,
 * starts three timers and subscribes to the daily reward; OnDisable ends that subscription. The
 * usual path is Play, then ModeNo for the game type, then SelectMode for the environment, which
 * either opens a level panel or loads "GamePlay". ModeNo has to run before SelectMode, because the
 * meaning of an environment button depends on G::modeno. Delayed steps go through Invoke, which
 * passes no argument, so they read shared state when they fire.
 */
#include "frontend/MainMenu.h"

#include "frontend/MenuAds.h"
#include "frontend/SceneLoads.h"
#include "engine/ui/InterfaceSounds.h"

#include "ads/Data_Quarro.h"
#include "engine/app/Screen.h"
#include "engine/core/Errors.h"
#include "engine/core/Time.h"
#include "engine/media/AudioListener.h"
#include "engine/ui/Text.h"
#include "platform/Platform.h"
#include "state/GameTypes.h"
#include "state/GlobalConstant.h"
#include "state/StoredKeys.h"
#include "state/Wallet.h"

#include <algorithm>
#include <string>

namespace frontend {

using G = state::GlobalConstant;
using engine::ui::InterfaceSounds;
namespace keys = state::keys;

// Pairs each public field and operation with a text name. The lifecycle overrides and the private
// helpers stay out of it, so StartMonsterTruck, for instance, is reached through SelectMode.
const engine::TypeInfo<MainMenu> MainMenu::type{
    "MainMenu",
    engine::Fields{{"privacypolicy", &MainMenu::privacypolicy},
                   {"dailyrewardp", &MainMenu::dailyrewardp},
                   {"mainPanel", &MainMenu::mainPanel},
                   {"vehicleSelectionPanel", &MainMenu::vehicleSelectionPanel},
                   {"Levelselection", &MainMenu::Levelselection},
                   {"Loading", &MainMenu::Loading},
                   {"SkySelection", &MainMenu::SkySelection},
                   {"modePanel", &MainMenu::modePanel},
                   {"settingsPanel", &MainMenu::settingsPanel},
                   {"coinsText", &MainMenu::coinsText},
                   {"coins", &MainMenu::coins},
                   {"currentday", &MainMenu::currentday},
                   {"coinsparticles", &MainMenu::coinsparticles},
                   {"doublerewardbtn", &MainMenu::doublerewardbtn},
                   {"UserProfile", &MainMenu::UserProfile},
                   {"Tutorial", &MainMenu::Tutorial},
                   {"Extre", &MainMenu::Extre},
                   {"FakeLoading", &MainMenu::FakeLoading},
                   {"moreGamesLink", &MainMenu::moreGamesLink},
                   {"privacyPolicyLink", &MainMenu::privacyPolicyLink},
                   {"crossPromoTitle", &MainMenu::crossPromoTitle},
                   {"crossPromoLink", &MainMenu::crossPromoLink},
                   {"mediationPanel", &MainMenu::mediationPanel}},
    engine::Operations{{"Play", &MainMenu::Play},
                       {"ModeNo", &MainMenu::ModeNo},
                       {"SelectMode", &MainMenu::SelectMode},
                       {"LoadingWait", &MainMenu::LoadingWait},
                       {"LoadingWait1", &MainMenu::LoadingWait1},
                       {"Admo", &MainMenu::Admo},
                       {"BackFromMode", &MainMenu::BackFromMode},
                       {"BackFromMenu", &MainMenu::BackFromMenu},
                       {"OpenBikesPanel", &MainMenu::OpenBikesPanel},
                       {"SkySelectionBack", &MainMenu::SkySelectionBack},
                       {"OpenSettings", &MainMenu::OpenSettings},
                       {"CloseSettings", &MainMenu::CloseSettings},
                       {"RateUs", &MainMenu::RateUs},
                       {"MoreGame", &MainMenu::MoreGame},
                       {"AD1", &MainMenu::AD1},
                       {"AD2", &MainMenu::AD2},
                       {"privacypolicybtn", &MainMenu::privacypolicybtn},
                       {"privacypolicyaccept", &MainMenu::privacypolicyaccept},
                       {"EXIT", &MainMenu::EXIT},
                       {"dailyreward", &MainMenu::dailyreward},
                       {"NoInteract", &MainMenu::NoInteract},
                       {"Adwait", &MainMenu::Adwait},
                       {"BannerWait", &MainMenu::BannerWait},
                       {"ShowMaxDebugger", &MainMenu::ShowMaxDebugger},
                       {"OnClaimPrizeDailyRewards", &MainMenu::OnClaimPrizeDailyRewards},
                       {"RewardDouble", &MainMenu::RewardDouble},
                       {"RewardDoubleDone", &MainMenu::RewardDoubleDone},
                       {"NewRewarded", &MainMenu::NewRewarded}}};

namespace {
// Level panels the menu reopens by sub-mode; parking (16) is reached from the mode panel only.
constexpr int kLastReopenedSubMode = 15;

// Guards the indexing of SkySelection: 0 and 15 pass, -1 and 16 do not. OnEnable and LoadingWait1
// rely on it because G::CurrentMode is set elsewhere and may hold a sub-mode without a level
// panel.
bool Reopenable(int subMode) { return subMode >= 0 && subMode <= kLastReopenedSubMode; }

// Where the environment buttons 0..3 of a game type start; other types use the button as it is.
int EnvironmentOffset(int gameType) {
    // The offset turns a button into a sub-mode: button 2 gives 6 for a race, 10 for a mega ramp
    // and 14 for a GT stunt. Career falls under the default, so its buttons are already sub-modes
    // 0 to 3.
    switch (gameType) {
    case state::kRace:
        return 4;
    case state::kMegaRamp:
        return 8;
    case state::kGtStunt:
        return 12;
    case state::kGtaMegaRamp:
        return 17;
    default:
        return 0;
    }
}

// Sends the sub-mode to analytics with its name from the state table. A number without a row is
// still sent, with an empty name.
void Report(int subMode) {
    const state::SubMode* row = state::FindSubMode(subMode);
    ads::Data_Quarro::SendMode(subMode, row ? std::string(row->name) : std::string());
}
} // namespace

// Hints are fetched by position, so the order of the Tutorial list matters: Play uses 0 and 1,
// ModeNo 2 and 3, SelectMode 3 and 4.
engine::GameObject& MainMenu::Hint(int i) { return *engine::At(Tutorial, i, "MainMenu.Tutorial"); }

void MainMenu::ShowCoins() {
    const int now = state::wallet::Balance();
    // coinsShown_ forces the first write. With a balance of 0 and coins still at its initial 0,
    // the comparison alone would leave the label's original text in place.
    if (now == coins && coinsShown_) return; // no string building while nothing changed
    coins = now;
    coinsText->text = std::to_string(coins);
    coinsShown_ = true;
}

void MainMenu::LoadGamePlay() { frontend::LoadBehind(*Loading, "GamePlay", "MainMenu.Loading"); }

// Each flag from the last run is cleared once handled, so the next visit to the menu does not open
// the same panel again.
void MainMenu::OnEnable() {
    ads::Data_Quarro::SendScreenName("Main Menu");
    frontend::menu_ads::HideMREC();
    G::GameplayScreen = false;

    // The garage's showcase camera starts every visit from its resting place.
    if (!Extre.empty()) {
        engine::Transform& camera = engine::At(Extre, 0, "MainMenu.Extre")->transform();
        camera.SetPosition({6.8f, 2.1f, -3.75f});
        camera.SetEulerAngles({9.75f, -90.0f, 0.0f});
    }

    // What the last level run asked for; each applies on its own, so several panels may open.
    if (G::nextbtn) {
        // The flag is cleared below even when the sub-mode has no panel to reopen; the main panel
        // then stays as it was.
        if (Reopenable(G::CurrentMode)) {
            engine::At(SkySelection, G::CurrentMode, "MainMenu.SkySelection")->SetActive(true);
            mainPanel->SetActive(false);
        }
        G::nextbtn = false;
    }
    // The garage opens from a count of 4 upwards; at 3 or less the counter is kept and goes on
    // counting towards it.
    if (G::Carcounter > 3) {
        vehicleSelectionPanel->SetActive(true);
        mainPanel->SetActive(false);
        G::Carcounter = 0;
    }
    if (G::levelscomplete) {
        modePanel->SetActive(true);
        mainPanel->SetActive(false);
        G::levelscomplete = false;
    }

    // The notice comes up on every visit until privacypolicyaccept stores 1.
    privacypolicy->SetActive(state::Get(keys::PRIVACYPOLICEY) != 1);
    Invoke(&MainMenu::NoInteract, 15.0f);
    Invoke(&MainMenu::Adwait, 2.0f);
    Invoke(&MainMenu::BannerWait, 1.0f);
    // The callback holds a Ref and checks it at the time of the call, so a reward announced after
    // the menu is gone is dropped instead of reaching a dead object. The returned number is what
    // OnDisable needs to unsubscribe.
    dailySubscription_ =
        platform::Platform::Current().dailyRewards().Subscribe([self = engine::Ref<MainMenu>(this)](int day) {
            if (MainMenu* menu = self.getOrNull()) menu->OnClaimPrizeDailyRewards(day);
        });
}

// Balances the subscription made in OnEnable. Without it, each reopening of the menu would add
// another callback and one claimed day would be paid several times.
void MainMenu::OnDisable() {
    platform::Platform::Current().dailyRewards().Unsubscribe(dailySubscription_);
    dailySubscription_ = 0;
}

void MainMenu::Start() {
    // OnEnable must have read this flag already; clearing it any earlier would keep the level
    // panel from reopening.
    G::nextbtn = false;
    engine::Screen::SetSleepTimeout(engine::Screen::kNeverSleep);
    engine::Time::SetTimeScale(1);
    engine::AudioListener::SetVolume(1);
    ShowCoins();
    // Sound is on by default. The default must be stored before the volume is read from the same
    // key just below: 1 is full volume, 0 is silence.
    if (!state::Has(keys::Sound)) state::Set(keys::Sound, 1);
    engine::AudioListener::SetVolume(static_cast<float>(state::Get(keys::Sound)));
    state::Set(keys::Sceneno, 1);
}

void MainMenu::Update() { ShowCoins(); } // rewards granted anywhere on the menu show at once

// Leads to the garage, not straight to the modes: LoadingWait opens the vehicle panel three
// seconds later, while the fake loading panel is up.
void MainMenu::Play() {
    if (G::OpenModeSelection) Hint(1).SetActive(true);
    FakeLoading->SetActive(true);
    Invoke(&MainMenu::LoadingWait, 3.0f);
    mainPanel->SetActive(false);
    Hint(0).SetActive(false);
    ads::Data_Quarro::SendGameOpen("Game Play");
    InterfaceSounds::Accept();
}

void MainMenu::ModeNo(int i) {
    ads::Data_Quarro::SendScreenName("Mode Selection");
    // The argument is the button's place on the mode panel, not a game type, so it is translated
    // before anything is stored or compared.
    const int type = state::GameTypeForPanelIndex(i);
    G::modeno = type;
    G::ModeName = std::string(state::ModeName(type));
    switch (type) {
    case state::kFreeDrive:
        modePanel->SetActive(false);
        LoadGamePlay();
        break;
    case state::kParking:
        // Parking has a single sub-mode, so it is stored here and its level panel opens directly,
        // without passing through SelectMode.
        state::Set(keys::Mode, 16);
        if (G::SelectVehicle == 23) state::Set(keys::CurrentVehicle, 0);
        engine::At(SkySelection, 16, "MainMenu.SkySelection")->SetActive(true);
        modePanel->SetActive(false);
        break;
    default:
        Levelselection->SetActive(true);
        modePanel->SetActive(false);
        if (type == state::kCareer && G::OpenModeSelection) {
            Hint(2).SetActive(false);
            Hint(3).SetActive(true);
        }
        if (type == state::kMegaRamp) frontend::menu_ads::ShowInterstitial("Sky_Selection");
        if (type == state::kGtaMegaRamp) {
            // This type starts with vehicle 0 whatever was chosen in the garage; the shared value
            // and the stored key are set together so that they agree.
            G::currentselectvehicle = 0;
            state::Set(keys::CurrentVehicle, G::currentselectvehicle);
        }
        break;
    }
    frontend::menu_ads::HideMREC();
    FakeLoading->SetActive(false);
    InterfaceSounds::Click();
}

// The monster truck has no level panel: an environment button starts its run at once in the
// truck's own sub-mode (18 to 21) on that environment's furthest open level. Storing the button
// as it is would be a career sub-mode, and the gameplay screen would play a parking level.
void MainMenu::StartMonsterTruck(int environment) {
    // The first sub-mode is 18, so button 2 gives 20.
    const int subMode = state::FirstEnvironmentSubMode(state::kMonsterTruck) + environment;
    state::Set(keys::Mode, subMode);
    G::CurrentMode = subMode;
    const int last = state::LevelCount(state::kMonsterTruck) - 1;
    // The unlocked counter serves as a level index from 0, so it is capped at the last level. With
    // ten levels, for example, a counter of 10 would point past the end and becomes 9.
    state::Set(keys::LevelNo, std::clamp(state::Get(keys::ModeLevelsUnlocked(subMode)), 0, last));
    ads::Data_Quarro::SendMode(subMode, std::string(state::ModeName(state::kMonsterTruck)));
    Levelselection->SetActive(false);
    LoadGamePlay();
    InterfaceSounds::Click();
}

// Handles an environment button in one of two ways: sub-modes 0 to 15 get a level panel after a
// delay, while 17 to 20 load the gameplay screen at once.
void MainMenu::SelectMode(int i) {
    // Must come before the offset is applied, since the monster truck has no case in
    // EnvironmentOffset and its buttons would be stored as 0 to 3.
    if (G::modeno == state::kMonsterTruck && i >= 0 && i <= 3) return StartMonsterTruck(i);
    // Only 0 to 3 are shifted: in a race, 3 becomes 7, while an argument of 9 stays 9.
    const int subMode = i >= 0 && i <= 3 ? i + EnvironmentOffset(G::modeno) : i;
    state::Set(keys::Mode, subMode);
    G::CurrentMode = subMode;
    FakeLoading->SetActive(true);
    if (subMode >= 0 && subMode <= 15) {
        if (subMode == 0 && G::OpenModeSelection) {
            Hint(3).SetActive(false);
            Hint(4).SetActive(true);
        }
        Report(subMode);
        Levelselection->SetActive(false);
        // The advert is asked for after one second and the level panel follows after two or three,
        // so the request comes before the panel.
        Invoke(&MainMenu::Admo, 1.0f);
        Invoke(&MainMenu::LoadingWait1, subMode == 5 ? 2.0f : 3.0f);
    } else if (subMode >= 17 && subMode <= 20) {
        if (subMode == 17 && G::OpenModeSelection) Hint(3).SetActive(false);
        Report(subMode);
        Levelselection->SetActive(false);
        LoadGamePlay();
    } // 16 and anything above 20 have no panel: the fake loading panel ends by itself
    InterfaceSounds::Click();
}

// Shared end of the waits started by Play and BackFromMenu.
void MainMenu::LoadingWait() { vehicleSelectionPanel->SetActive(true); }

// Takes the sub-mode from G::CurrentMode when the timer fires, so a choice made during the wait
// decides which panel opens.
void MainMenu::LoadingWait1() {
    if (Reopenable(G::CurrentMode))
        engine::At(SkySelection, G::CurrentMode, "MainMenu.SkySelection")->SetActive(true);
}

void MainMenu::Admo() { frontend::menu_ads::ShowMediatorInterstitial(); }

void MainMenu::BackFromMode() {
    mainPanel->SetActive(true);
    modePanel->SetActive(false);
    InterfaceSounds::Back();
}

// Returns to the garage through the same three-second wait as Play; OpenBikesPanel gets there
// without a wait.
void MainMenu::BackFromMenu() {
    modePanel->SetActive(false);
    FakeLoading->SetActive(true);
    Invoke(&MainMenu::LoadingWait, 3.0f);
    InterfaceSounds::Back();
}

void MainMenu::OpenBikesPanel() {
    modePanel->SetActive(false);
    vehicleSelectionPanel->SetActive(true);
    InterfaceSounds::Click();
}

void MainMenu::SkySelectionBack() { modePanel->SetActive(true); }

void MainMenu::OpenSettings() {
    settingsPanel->SetActive(true);
    InterfaceSounds::Click();
}

void MainMenu::CloseSettings() {
    settingsPanel->SetActive(false);
    InterfaceSounds::Click();
}

// Runs 15 seconds after the menu opens, so AdCountStart is not set by this menu before then.
void MainMenu::NoInteract() { G::AdCountStart = true; }

// Two seconds after opening, the rectangle advert is hidden unless the daily reward panel is
// showing. An unset panel counts as not showing.
void MainMenu::Adwait() {
    const engine::GameObject* daily = dailyrewardp.getOrNull();
    if (!daily || !daily->activeInHierarchy()) frontend::menu_ads::HideMREC();
}

void MainMenu::BannerWait() { frontend::menu_ads::ShowBanners(); }

} // namespace frontend
