#pragma once

#include "engine/core/TypeInfo.h"

namespace engine::ui {
class Text;
}

namespace gameplay {

// The level timer on the HUD: counts the run's time down (up in free drive and the character
// chain), shows it as minutes:seconds and the elapsed seconds, ends the run when time runs out,
// and in free drive offers an interstitial at 0:45 of every minute.
class TimerCountDown final : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Text> timerText, finishtime;
    float totalTime = 0; // seconds left, or run so far when counting up
    int endtime = 0;     // whole seconds elapsed
    engine::Ref<engine::GameObject> AdsLoading;
    bool timeOut = false, waitforad = false;

    void OnEnable() override;
    void Start() override;
    void Update() override;
    void AdsCalling();
    void AdsShow();
    bool started() const { return started_; } // totalTime has been taken from the controller

    static const engine::TypeInfo<TimerCountDown> type;

private:
    void Display(float t);
    int shownMinutes_ = -1, shownSeconds_ = -1, shownEnd_ = -1;
    bool started_ = false;
};

} // namespace gameplay
