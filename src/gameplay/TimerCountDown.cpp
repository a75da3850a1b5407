/*
 * Keeps the level clock, its two labels and the free-drive advert break. Start takes the level's
 * time from the game manager, then Update moves it up or down by mode and passes it to Display,
 * which also starts the advert chain. That chain runs on delayed calls, from Display to AdsCalling
 * to AdsShow, with waitforad held until its end.
 */
#include "gameplay/TimerCountDown.h"

#include "gameplay/GameManager.h"
#include "gameplay/GameplayObjects.h"

#include "ads/AdsManager.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "state/GameTypes.h"
#include "state/GlobalConstant.h"
#include "track/VehicleStandardInput.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace gameplay {

namespace {
bool CountsUp() {
    return state::GlobalConstant::modeno == state::kFreeDrive ||
           state::GlobalConstant::modeno == state::kGtaMegaRamp;
}
} // namespace

const engine::TypeInfo<TimerCountDown> TimerCountDown::type{
    "TimerCountDown",
    engine::Fields{{"timerText", &TimerCountDown::timerText},
                   {"finishtime", &TimerCountDown::finishtime},
                   {"totalTime", &TimerCountDown::totalTime},
                   {"endtime", &TimerCountDown::endtime},
                   {"AdsLoading", &TimerCountDown::AdsLoading},
                   {"timeOut", &TimerCountDown::timeOut},
                   {"waitforad", &TimerCountDown::waitforad}},
    engine::Operations{{"AdsCalling", &TimerCountDown::AdsCalling}, {"AdsShow", &TimerCountDown::AdsShow}}};

void TimerCountDown::OnEnable() {
    if (state::GlobalConstant::modeno == state::kRace) gameObject().SetActive(false); // races have no timer
}

void TimerCountDown::Start() {
    // The manager's time must be set before this runs, as it is copied only once. Display still
    // reads the manager's value to work out the elapsed seconds, so the two should not drift
    // apart.
    totalTime = GameManager::instance->totalTime;
    started_ = true;
}

void TimerCountDown::Update() {
    GameManager& gm = GameManager::instance.get();
    const float dt = engine::Time::deltaTime();
    if (CountsUp()) {
        // Counting up needs a start value above zero; from exactly 0 the clock would never move.
        if (totalTime > 0 && !state::GlobalConstant::Stoptimer) {
            totalTime += dt;
            Display(totalTime);
        }
        return;
    }
    if (totalTime > 0) {
        totalTime -= dt;
        Display(totalTime);
    } else if (!timeOut) {
        // Set once so that the run fails a single time, though Update keeps coming here. A run
        // already won, or a multiplayer one, is marked as over without MissionFail.
        timeOut = true;
        gm.gameover = true;
        if (!gm.win && gm.gameover && !gm.isMultiplayerMode) gm.MissionFail();
    }
}

// The texts change only when a shown number does, so a running timer builds no strings.
void TimerCountDown::Display(float t) {
    const float shown = std::max(t, 0.0f); // the last step of a count-down stops at 00:00
    int minutes = static_cast<int>(std::floor(shown / 60.0f));
    int seconds = static_cast<int>(std::lround(std::fmod(shown, 60.0f)));
    // Seconds are rounded but minutes are cut down, so 119.7 first gives 1 and 60; the carry turns
    // that into 02:00 instead of 01:60.
    if (seconds == 60) {
        seconds = 0;
        ++minutes;
    }
    // With a level time of 90 and 30 left this is 60. Counting up from 1, a clock at 31 gives -30.
    endtime = static_cast<int>(GameManager::instance->totalTime - t);
    if (minutes != shownMinutes_ || seconds != shownSeconds_) {
        char text[24];
        std::snprintf(text, sizeof text, "%02d:%02d", minutes, seconds);
        timerText->text = text;
        shownMinutes_ = minutes;
        shownSeconds_ = seconds;
    }
    if (endtime != shownEnd_) {
        // A clock that counts up (free drive) has run for -endtime seconds: the label shows the
        // seconds run either way, never a negative count.
        finishtime->text = std::to_string(std::abs(endtime)) + " Sec";
        shownEnd_ = endtime;
    }
    // The number 45 stays up for many frames, and waitforad lets only the first one start the
    // chain. Its 5 and 3 second waits end near 0:53, when 45 has long passed.
    if (state::GlobalConstant::modeno == state::kFreeDrive && seconds == 45 && !waitforad) {
        waitforad = true;
        Invoke(&TimerCountDown::AdsCalling, 5.0f);
    }
}

void TimerCountDown::AdsCalling() {
    if (state::GlobalConstant::Stoptimer) return; // waitforad stays set: no further offer this run
    GameManager::instance->vsi->IsNitroup();
    gameplay::Show(AdsLoading, true);
    Invoke(&TimerCountDown::AdsShow, 3.0f);
}

void TimerCountDown::AdsShow() {
    // Without an ads manager the advert is skipped, but the flag and the loading panel are still
    // cleared, so the next minute can try again.
    if (ads::AdsManager* ads = ads::AdsManager::Insatance.getOrNull())
        ads->ShowInterstitial("Free_Mode_45sec");
    waitforad = false;
    gameplay::Show(AdsLoading, false);
}

} // namespace gameplay
