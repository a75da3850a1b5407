// Leaving the gameplay screen: the next-level, home, garage and restart buttons, the race result
// panel's button, and what they leave for the menu (which panel to reopen, the level to offer).
// The gift panel's decline and the loading panel's cross-promotion button sit here too.
#include "gameplay/GameManager.h"

#include "gameplay/GameplayObjects.h"
#include "engine/ui/InterfaceSounds.h"
#include "gameplay/SceneLoader.h"

#include "ads/AdsManager.h"
#include "ads/Data_Quarro.h"
#include "engine/app/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/media/AudioListener.h"
#include "state/GameTypes.h"
#include "state/GlobalConstant.h"
#include "state/StoredKeys.h"

namespace gameplay {

using namespace gameplay;
using G = state::GlobalConstant;
namespace keys = state::keys;

namespace {

constexpr const char* kMenuScene = "menu";
constexpr int kRaceReplayUpTo = 8; // a race sub-mode opened up to this level replays its race
constexpr int kSceneAfterRace = 1; // build index of the screen a race leaves for
constexpr int kGarageCounter = 5;  // the menu opens the garage when the counter exceeds 3
constexpr int kHighestLevelToAdvance = 60;

// The level index one past the last of each game type: reaching it sends the menu to the mode
// panel instead of the sub-mode's level panel. The character chain has no level panel.
bool SubModeFinished(int gameType, int level) {
    switch (gameType) {
    case state::kRace:
    case state::kGtStunt:
        return level >= 10;
    case state::kGtaMegaRamp:
        return true;
    case state::kMegaRamp:
        return level >= 20;
    case state::kParking:
    case state::kMonsterTruck:
        return level >= 30;
    default:
        return level >= 60;
    }
}

engine::SceneManager& Scenes() { return engine::Engine::Current().scenes(); }

void ReloadCurrentScene() { Scenes().LoadScene(Scenes().activeSceneName()); }

// A name outside the registry would otherwise stop the button half way; it is reported instead.
void ReportUnknownScene(const std::exception& e) {
    engine::log::Error("leaving the gameplay screen: ", e.what());
}

} // namespace

void GameManager::HideCompletePanel() {
    Show(G::modeno == state::kRace ? RaceCompletePanel : missionCompletePanel, false);
}

// A loading panel without its loader still leaves the screen, straight through the engine.
void GameManager::LoadThroughLoadingPanel(const char* scene) {
    try {
        engine::GameObject* panel = LoadingPanel.getOrNull();
        if (SceneLoader* loader = panel ? panel->GetComponent<SceneLoader>() : nullptr) {
            loader->LoadScene(scene);
            return;
        }
        engine::log::Warning("GameManager.LoadingPanel carries no SceneLoader: \"", scene,
                             "\" loads directly");
        Scenes().LoadScene(scene);
    } catch (const std::invalid_argument& e) {
        ReportUnknownScene(e);
    }
}

// --- next level, home, garage

void GameManager::Next() {
    ++G::Carcounter;
    state::Set(keys::NewAdsa, 1);
    levelsUnlocked = state::Get(keys::ModeLevelsUnlocked(currentMode));
    if (levelsUnlocked <= kHighestLevelToAdvance) {
        ++currentLevel;
        state::Set(keys::LevelNo, currentLevel);
    }
    G::levelscomplete = SubModeFinished(G::modeno, currentLevel);
    G::nextbtn = !G::levelscomplete;
    HideCompletePanel();
    Show(LoadingPanel, true);
    if (!onetime) {
        onetime = true;
        LoadThroughLoadingPanel(kMenuScene);
    }
    engine::ui::InterfaceSounds::Click();
}

void GameManager::Home() {
    engine::Time::SetTimeScale(1);
    HideCompletePanel();
    Show(pausePanel, false);
    Show(LoadingPanel, true);
    if (!onetime) {
        onetime = true;
        LoadThroughLoadingPanel(kMenuScene);
    }
    engine::ui::InterfaceSounds::Click();
}

// The pause panel's home: as Home, with the game speed restored last. The pause also held the
// sound, which lives beyond this screen: it is released for the screen that follows.
void GameManager::Homep() {
    engine::AudioListener::SetPause(false);
    HideCompletePanel();
    Show(pausePanel, false);
    Show(LoadingPanel, true);
    if (!onetime) {
        onetime = true;
        LoadThroughLoadingPanel(kMenuScene);
    }
    engine::ui::InterfaceSounds::Click();
    engine::Time::SetTimeScale(1);
}

void GameManager::Gargrbnt() {
    Show(adscaller, true);
    G::Carcounter = kGarageCounter;
    Show(missionCompletePanel, false);
    Show(RaceCompletePanel, false);
    Show(LoadingPanel, true);
    LoadThroughLoadingPanel(kMenuScene);
}

// --- restart

void GameManager::Restart() {
    engine::Time::SetTimeScale(1);
    Show(LoadingPanel, true);
    Show(pausePanel, false);
    ReloadCurrentScene();
    engine::ui::InterfaceSounds::Click();
}

// The pause panel's restart: the run that follows starts with its sound released.
void GameManager::Restartp() {
    engine::AudioListener::SetPause(false);
    Restart();
}

// The race result panel: the same race again while the sub-mode is opened up to its ninth level,
// otherwise on to the screen after the race.
void GameManager::Mp_NextScene() {
    Show(LoadingPanel, true);
    if (state::Get(keys::ModeLevelsUnlocked(currentMode)) <= kRaceReplayUpTo) {
        LoadThroughLoadingPanel(Scenes().activeSceneName().c_str());
        return;
    }
    try {
        Scenes().LoadScene(kSceneAfterRace);
    } catch (const std::invalid_argument& e) {
        ReportUnknownScene(e);
    }
}

// --- the gift panel's decline and the cross-promotion button

void GameManager::Nothanks1() {
    engine::ui::InterfaceSounds::Click();
    if (ads::AdsManager* ads = ads::AdsManager::Insatance.getOrNull()) ads->ShowInterstitial("Gift_Panel");
    // The gift button belongs to the gift offer's own component, found by its type's name.
    const engine::TypeInfoBase* gift = engine::TypeRegistry::Global().Find("GiftPack");
    engine::Component* pack = gift ? engine::Engine::Current().FindObjectOfType(*gift, true) : nullptr;
    const engine::Operation* reset = gift ? gift->FindOperation("ResetFunction") : nullptr;
    if (pack && reset)
        reset->Call(*pack, nullptr);
    else
        engine::log::Warning("gift offer declined: no GiftPack in the scene to reset its button");
    Show(GiftPanel, false);
}

void GameManager::AD1() {
    ads::Data_Quarro::SendCrossPromo("GamePlay Loading", crossPromoTitle);
    engine::ui::InterfaceSounds::Click();
    engine::Application::OpenURL(crossPromoLink);
}

} // namespace gameplay
