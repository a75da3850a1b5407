#pragma once

#include "engine/core/TypeInfo.h"

#include <string>
#include <vector>

namespace engine::ui {
class Text;
}

namespace frontend {

// The menu screen's controller: one screen of panels shown and hidden in turn (main panel,
// garage, mode panel, environment panel, a level panel per sub-mode, settings, privacy notice,
// daily reward and profile).
// It writes the chosen game type and sub-mode for the gameplay screen, loads "GamePlay" behind
// the loading panel, and on opening after a level run reopens the panel the run asked for
// (GlobalConstant nextbtn, levelscomplete and Carcounter).
class MainMenu final : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> privacypolicy, dailyrewardp, mainPanel, vehicleSelectionPanel,
        Levelselection, Loading, modePanel, settingsPanel, FakeLoading;
    std::vector<engine::Ref<engine::GameObject>> SkySelection; // level panel of each sub-mode, 0..16
    engine::Ref<engine::ui::Text> coinsText;
    int coins = 0;
    int currentday = 0;
    engine::Ref<engine::GameObject> coinsparticles, doublerewardbtn, UserProfile;
    std::vector<engine::Ref<engine::GameObject>> Tutorial; // the five guide hints
    std::vector<engine::Ref<engine::GameObject>> Extre;    // entry 0: the garage showcase camera
    // Store and web addresses, and the promoted game.
    std::string moreGamesLink, privacyPolicyLink, crossPromoTitle, crossPromoLink;
    engine::Ref<engine::GameObject> mediationPanel; // the test button's mediation state panel

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

    void Play();
    void ModeNo(int i);
    void SelectMode(int i);
    void LoadingWait();
    void LoadingWait1();
    void Admo();
    void BackFromMode();
    void BackFromMenu();
    void OpenBikesPanel();
    void SkySelectionBack();
    void OpenSettings();
    void CloseSettings();
    void NoInteract();
    void Adwait();
    void BannerWait();

    // Store pages, links and the application (MainMenuLinks.cpp).
    void RateUs();
    void MoreGame();
    void AD1();
    void AD2();
    void privacypolicybtn();
    void privacypolicyaccept();
    void EXIT();
    void dailyreward();
    void ShowMaxDebugger();

    // The daily reward (MainMenuDaily.cpp).
    void OnClaimPrizeDailyRewards(int day);
    void RewardDouble();
    void RewardDoubleDone();
    void NewRewarded();

    static const engine::TypeInfo<MainMenu> type;

private:
    void ShowCoins();
    engine::GameObject& Hint(int i);
    void LoadGamePlay();
    void StartMonsterTruck(int environment);
    void CrossPromo(const char* screen);

    bool coinsShown_ = false;
    int dailySubscription_ = 0;
};

} // namespace frontend
