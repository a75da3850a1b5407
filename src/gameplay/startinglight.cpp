/*
 * Steps through the start lights on a timer, then opens the driving HUD and, in a race, raises the
 * shared m_RaceStart flag. Free drive bypasses the lights altogether. Skips and ResetValue open
 * the HUD early and then stop the sequence, so that it cannot reach Go afterwards.
 */
#include "gameplay/startinglight.h"

#include "gameplay/GameManager.h"
#include "gameplay/GameplayObjects.h"
#include "engine/ui/InterfaceSounds.h"

#include "camera/CameraFollow.h"
#include "engine/media/Animator.h"
#include "state/GameTypes.h"
#include "state/GlobalConstant.h"

namespace gameplay {

using engine::At;
using gameplay::Show;

const engine::TypeInfo<startinglight> startinglight::type{
    "startinglight",
    engine::Fields{{"Light", &startinglight::Light},
                   {"gameplay", &startinglight::gameplay},
                   {"image", &startinglight::image},
                   {"Skipbtn", &startinglight::Skipbtn}},
    engine::Operations{{"Skips", &startinglight::Skips}, {"ResetValue", &startinglight::ResetValue}}};

// Free drive shows the HUD directly, without OpenHud, so the follow camera keeps its settings.
void startinglight::Start() {
    if (state::GlobalConstant::modeno == state::kFreeDrive) {
        Show(Skipbtn, false);
        Show(gameplay, true);
        return;
    }
    StartCoroutine(Sequence());
}

// Runs 8.9 seconds in all: changes come at 2.15, 4.3 and 7.2 s, and Go follows at 8.9 s. Light
// needs at least seven entries, as indices up to 6 are used.
engine::Routine startinglight::Sequence() {
    auto light = [this](int i) -> engine::GameObject& { return At(Light, i, "startinglight.Light").get(); };
    co_await engine::Seconds{2.15};
    light(0).SetActive(false);
    light(1).SetActive(true);
    co_await engine::Seconds{2.15};
    light(1).SetActive(false);
    light(2).SetActive(true);
    co_await engine::Seconds{2.9};
    for (int i : {2, 4, 5, 6})
        light(i).SetActive(false);
    light(3).SetActive(true);
    co_await engine::Seconds{1.7};
    light(3).SetActive(false);
    Go();
}

void startinglight::Go() {
    if (state::GlobalConstant::modeno == state::kRace) {
        RaceStart();
        return;
    }
    // Outside races the driving camera's enabled state is left as it is.
    OpenHud(false);
}

void startinglight::RaceStart() {
    state::GlobalConstant::m_RaceStart = true;
    OpenHud(true);
}

// The follow camera takes its driving pose and the HUD appears.
void startinglight::OpenHud(bool enableDrivingCamera) {
    GameManager& gm = GameManager::instance.get();
    Show(image, false);
    if (enableDrivingCamera) gm.SetDrivingCameraEnabled(true);
    camera::CameraFollow& follow = gameplay::FollowCamera(gm);
    follow.smoothFollowSettings.viewHeightRatio = 0.4f;
    // Added to the current value, not set: a distance of 5 becomes 6, and a second call would make
    // it 7. The height ratio above is the same however often this runs.
    follow.smoothFollowSettings.distance += 1;
    Show(Skipbtn, false);
    Show(gameplay, true);
}

void startinglight::Skips() {
    state::GlobalConstant::Skipbnt = true;
    engine::ui::InterfaceSounds::Click();
    if (state::GlobalConstant::modeno == state::kRace)
        RaceStart();
    else
        OpenHud(true);
    CleanUpLights();
}

// Unlike Skips, sets neither Skipbnt nor m_RaceStart, whatever the mode.
void startinglight::ResetValue() {
    OpenHud(true);
    engine::ui::InterfaceSounds::Click();
    CleanUpLights();
}

// The sequence ends with the skip: the lights go dark and stay so.
void startinglight::CleanUpLights() {
    // Without this a waiting Sequence would resume, switch lights back on and open the HUD a
    // second time.
    StopAllCoroutines();
    for (int i = 0; i <= 3; ++i)
        if (auto* animator = At(Light, i, "startinglight.Light")->GetComponent<engine::Animator>())
            animator->enabled = false;
    for (auto& l : Light)
        l->SetActive(false);
    enabled = false;
}

} // namespace gameplay
