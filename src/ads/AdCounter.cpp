#include "ads/AdCounter.h"

#include "ads/AdsManager.h"
#include "engine/core/Time.h"
#include "state/GlobalConstant.h"

void AdCounter::OnEnable() {
    AdCount = 0;
    GlobalConstant::AdCountDone = false;
}

void AdCounter::Update() {
    if (GlobalConstant::AdCountDone) return;
    if (AdCount >= 25) {
        GlobalConstant::AdCountDone = true;
        AdCount = 0;
        if (auto* ads = AdsManager::Insatance.getOrNull()) ads->ShowInterstitial("Main_Menu");
        return;
    }
    AdCount += engine::Time::deltaTime();
}
