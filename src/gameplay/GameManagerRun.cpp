// The running level: per-frame duties, pause and resume. Its two ends are GameManagerComplete.cpp
// and GameManagerFail.cpp.
#include "gameplay/GameManager.h"

#include "gameplay/GameplayObjects.h"
#include "engine/ui/InterfaceSounds.h"
#include "gameplay/LevelRoute.h"
#include "gameplay/TimerCountDown.h"

#include "ads/AdsManager.h"
#include "camera/CameraFollow.h"
#include "engine/core/Time.h"
#include "engine/media/AudioListener.h"
#include "engine/media/Camera.h"
#include "engine/ui/Text.h"
#include "physics/Rigidbody.h"
#include "physics/VehicleController.h"
#include "state/GameTypes.h"
#include "state/GlobalConstant.h"
#include "state/StoredKeys.h"
#include "state/Wallet.h"
#include "track/VehicleStandardInput.h"

namespace gameplay {

using namespace gameplay;
using G = state::GlobalConstant;

// Watches the running level each frame and turns shared flags into actions: a win runs done once,
// and used-up parking chances lead to MissionFail after a delay. Update polls flags in
// GlobalConstant and in this object, so other code ends a run by setting a flag. Pause and Resume
// are a pair, and what Pause silences or freezes stays so until Resume undoes it. The query
// methods work out driving state, route and elapsed time on demand from the current objects.
void GameManager::SetDrivingCameraEnabled(bool enabled) { DrivingCamera(*this).enabled = enabled; }

// The component is looked up afresh on each call, and null comes back when the timer object or its
// TimerCountDown is absent, so callers have to test the result.
TimerCountDown* GameManager::timer() const {
    engine::GameObject* t = timerobj.getOrNull();
    return t ? t->GetComponent<TimerCountDown>() : nullptr;
}

void GameManager::AddLevelTime(float seconds) {
    if (TimerCountDown* t = timer()) t->totalTime += seconds;
}

// Searches from the most to the least specific place: a shown route in ActiveLevel, then a hidden
// one, then whatever hangs under the two parents. The last step matters for free drive and the GTA
// mega ramp, whose set-up creates the level under a parent without setting ActiveLevel.
const LevelRoute* GameManager::levelRoute() const {
    // A level may carry a course per game type, only one of them shown.
    if (engine::GameObject* level = ActiveLevel.getOrNull()) {
        if (const LevelRoute* route = level->GetComponentInChildren<LevelRoute>(false)) return route;
        if (const LevelRoute* route = level->GetComponentInChildren<LevelRoute>(true)) return route;
    }
    for (const Place& parent : {FreeModeParent, LevelParent})
        if (engine::Transform* p = parent.getOrNull())
            if (const LevelRoute* route = p->gameObject().GetComponentInChildren<LevelRoute>(true))
                return route;
    return nullptr;
}

// True once HandOverToPlayer has pointed the input at this vehicle's controller and play is open.
// A race waits for its start flag; other types need the HUD visible, so Pause makes this false for
// them by hiding gameplayPanel.
bool GameManager::playerDriving() const {
    engine::GameObject* vehicle = vehicleObj.getOrNull();
    const track::VehicleStandardInput* input = vsi.getOrNull();
    if (!vehicle || !input ||
        input->target.getOrNull() != vehicle->GetComponent<physics::VehicleController>())
        return false;
    if (G::modeno == state::kRace) return G::m_RaceStart;
    const engine::GameObject* hud = gameplayPanel.getOrNull();
    return hud && hud->activeInHierarchy();
}

double GameManager::elapsedSeconds() const {
    if (G::modeno == state::kRace) return raceStartedAt_ < 0 ? 0 : engine::Time::time() - raceStartedAt_;
    const TimerCountDown* t = timer();
    if (!t || !t->started()) return 0;
    // The timer counts down in timed levels and up in free roaming, hence the sign flip. With a
    // level time of 100 and the timer at 70, run is -30 and 30 is returned; in free drive, 1
    // rising to 31 gives 30.
    const double run = static_cast<double>(t->totalTime) - static_cast<double>(totalTime);
    return G::modeno == state::kFreeDrive || G::modeno == state::kGtaMegaRamp ? run : -run;
}

void GameManager::Update() {
    // A negative raceStartedAt_ means no start has been recorded, so the time is taken on the
    // first frame that sees the flag and later frames leave it alone.
    if (G::m_RaceStart && raceStartedAt_ < 0) raceStartedAt_ = engine::Time::time();
    if (G::Skipbnt) {
        SetDrivingCameraEnabled(true);
        Show(AimCamera, false);
        // One pending call ends the window; scheduling another every frame would only pile up
        // calls that all do the same.
        if (!IsInvoking(&GameManager::AmiFunctionbtn)) Invoke(&GameManager::AmiFunctionbtn, 7.0f);
    }

    coins = state::wallet::Balance();
    if (coins != shownCoins_) { // the text is rebuilt only when the balance changed
        coinsText->text = std::to_string(coins);
        shownCoins_ = coins;
    }

    if (win) {
        gameover = false;
        Show(boosterparticle, false);
        Show(gameplayPanel, false);
        Show(missionFailPanel, false);
        // finish keeps done from running again on later frames, while the panels above are hidden
        // on every frame that win stays set.
        if (!finish) {
            finish = true;
            done();
        }
    }

    // SetUp grants two chances. Setting gameover here closes this branch for later frames, so
    // MissionFail is scheduled once, four seconds on, while the parking camera shows the scene.
    if (G::modeno == state::kParking && G::parkingchance <= 0 && !gameover) {
        win = false;
        gameover = true;
        Show(Parkingcam, true);
        Show(&maincam->transform().GetChild(0).gameObject(), false);
        Show(gameplayPanel, false);
        Invoke(&GameManager::MissionFail, 4.0f);
    }
}

void GameManager::AmiFunctionbtn() { G::Skipbnt = false; }

void GameManager::Pause() {
    // A lost run with a save point offers the video panel instead of the pause menu, and time
    // keeps running at normal speed.
    if (gameover && Savepoint) {
        Show(WatchVideoAdPanel, true);
        engine::Time::SetTimeScale(1);
        Show(joystickpos, false);
        Show(pausePanel, false);
    } else {
        engine::AudioListener::SetVolume(0);
        engine::AudioListener::SetPause(true);
        // Pedal input is cleared before the freeze so that a pedal held at that moment does not
        // still act when play resumes.
        vsi->brake = 0;
        vsi->race = 0;
        vsi->IsNitroup();
        if (physics::Rigidbody* body = vehicleBody()) body->drag = 0;
        Show(joystickpos, false);
        Show(pausePanel, true);
        Show(gameplayPanel, false);
        if (ads::AdsManager* ads = ads::AdsManager::Insatance.getOrNull()) ads->ShowMREC();
        engine::Time::SetTimeScale(0);
    }
    Show(NewFade, false);
}

void GameManager::Resume() {
    engine::Time::SetTimeScale(1);
    if (ads::AdsManager* ads = ads::AdsManager::Insatance.getOrNull()) ads->HideMREC();
    Show(pausePanel, false);
    // Third-person play uses the joystick and the other types use the driving HUD, so just the
    // matching controls come back.
    Show(G::TPC ? joystickpos : gameplayPanel, true);
    Show(vehicleObj, true);
    engine::AudioListener::SetPause(false);
    // Pause forced the volume to 0, so the level is restored from the stored setting rather than
    // from a remembered value. The click follows the unpausing so that it can be heard.
    ApplySoundSetting();
    engine::ui::InterfaceSounds::Click();
}

} // namespace gameplay
