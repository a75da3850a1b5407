#pragma once

#include "ads/AdsManager.h"
#include "ads/AdsMediatorManagerKJ.h"
#include "ads/Data_Quarro.h"
#include "ads/RewardedAdsController.h"
#include "engine/core/Engine.h"
#include "platform/Platform.h"

#include <functional>

namespace testkit {

// The advert layer the splash screen leaves running, on networks that fill every format after
// 0.5 s and close a full-screen advert after 2 s; it returns once the first adverts have loaded,
// with the analytics outbox emptied. `stepSeconds` runs the fixture's frames. Header-only: only
// suites that link the advert code include it.
inline void StartAdLayer(engine::Engine& engine, platform::Platform& simulated,
                         const std::function<void(double)>& stepSeconds) {
    for (int n = 0; n < platform::kAdNetworkCount; ++n)
        for (int f = 0; f < platform::kAdFormatCount; ++f)
            simulated.fill().Patch(static_cast<platform::AdNetworkId>(n), static_cast<platform::AdFormat>(f),
                                   {.latency = 0.5, .showSeconds = 2.0});
    auto& ads = engine.Create("Ads");
    ads.SetActive(false);
    ads.AddComponent<ads::AdsManager>();
    ads.AddComponent<ads::AdsMediatorManagerKJ>();
    ads.AddComponent<ads::RewardedAdsController>();
    ads.AddComponent<ads::Data_Quarro>();
    ads.SetActive(true);
    stepSeconds(4);
    simulated.outbox().Clear();
}

} // namespace testkit
