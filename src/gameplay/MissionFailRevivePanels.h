#pragma once

#include "engine/core/TypeInfo.h"

namespace engine::ui {
class Image;
class Text;
} // namespace engine::ui

namespace gameplay {

// The offer to continue a lost run for a rewarded video. While it shows, a tap anywhere asks for
// the advert and a five-second countdown runs down its bar; when the countdown ends unanswered the
// run is lost. Without network access the run is lost at once. No time passes on the countdown
// while a full-screen advert covers the game.
class watchadtocontiou final : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Text> timerText;
    float totalTime = 5;
    engine::Ref<engine::ui::Image> fillingbar;
    bool once = false, timeover = false;

    void OnEnable() override;
    void Update() override;
    void WatchADtoContiou();
    void HidePanel();

    static const engine::TypeInfo<watchadtocontiou> type;

private:
    int shownSeconds_ = -1;
};

// A second, longer revive offer (twenty seconds): when it runs out the advert button gives way
// to the missed sign; pressing the button asks for the advert and stops the countdown.
class watchadtocontiou1 final : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Text> timerText;
    float totalTime = 20;
    engine::Ref<engine::ui::Image> fillingbar;
    bool once = false, timeover = false;
    engine::Ref<engine::GameObject> rewardedbtn, missit;

    void OnEnable() override;
    void Update() override;
    void WatchADtoContiou();

    static const engine::TypeInfo<watchadtocontiou1> type;

private:
    int shownSeconds_ = -1;
};

} // namespace gameplay
