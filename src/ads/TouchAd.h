#pragma once

#include "engine/core/TypeInfo.h"

namespace ads {

// The no-touch prompt: once the menu has been up 15 s (GlobalConstant.AdCountStart), 12 s without a
// touch shows `showimage`, whose binding asks for an interstitial through ShowAd.ShowInter. It never
// counts on the gameplay screen, so it cannot bring an advert over a level being driven.
class TouchAd final : public engine::Behaviour {
public:
    static inline engine::Ref<TouchAd> Instance;
    float AdCount = 0;
    engine::Ref<engine::GameObject> showimage;

    void Awake() override;
    void Update() override;

    static inline const engine::TypeInfo<TouchAd> type{
        "TouchAd", engine::Fields{{"AdCount", &TouchAd::AdCount}, {"showimage", &TouchAd::showimage}}};
};

class ShowAd final : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> Loading;

    void ShowInter();

    static inline const engine::TypeInfo<ShowAd> type{"ShowAd", engine::Fields{{"Loading", &ShowAd::Loading}},
                                                      engine::Operations{{"ShowInter", &ShowAd::ShowInter}}};
};

} // namespace ads
