#pragma once

#include "ads/AdsTypes.h"
#include "engine/core/TypeInfo.h"

#include <cstdint>
#include <memory>
#include <string>

namespace ads {

// One banner (or medium-rectangle) unit of the second network, configured and enabled by the
// mediation manager. Each request makes a fresh view; a view requested without showing stays hidden
// until bannerShow. A load that failed on the price floor is remembered so the walk can skip it.
class AdMob_BannerHandler final : public engine::Behaviour {
public:
    std::string bannerID;
    std::unique_ptr<platform::BannerView> bannerView;
    BannerSize m_bannerSize = BannerSize::SmartBanner;
    BannerPosition m_bannerPosition = BannerPosition::Bottom;
    platform::AdPosition adPosition = platform::AdPosition::Bottom;
    platform::AdSize adSize = platform::AdSize::SmartBanner;
    bool dontDestroyOnLoad = false;
    bool CalledFromShow = false;
    bool isLoaded = false;
    bool notLoadDuetoEcpm = false;
    std::string priorityStr;
    std::string BannerName;

    void Start() override;

    void RequestBanner(bool IsShowing);
    void bannerShow();
    void bannerHide();
    void DestroyBanner();
    void ChangeBannerPositon(BannerPosition position);
    bool isBannerAvailable() const { return isLoaded; }

    static inline const engine::TypeInfo<AdMob_BannerHandler> type{
        "AdMob_BannerHandler",
        engine::Fields{{"bannerID", &AdMob_BannerHandler::bannerID},
                       {"m_bannerSize", &AdMob_BannerHandler::m_bannerSize},
                       {"m_bannerPosition", &AdMob_BannerHandler::m_bannerPosition},
                       {"dontDestroyOnLoad", &AdMob_BannerHandler::dontDestroyOnLoad},
                       {"CalledFromShow", &AdMob_BannerHandler::CalledFromShow},
                       {"isLoaded", &AdMob_BannerHandler::isLoaded},
                       {"notLoadDuetoEcpm", &AdMob_BannerHandler::notLoadDuetoEcpm},
                       {"priorityStr", &AdMob_BannerHandler::priorityStr},
                       {"BannerName", &AdMob_BannerHandler::BannerName}},
        engine::Operations{{"RequestBanner", &AdMob_BannerHandler::RequestBanner},
                           {"bannerShow", &AdMob_BannerHandler::bannerShow},
                           {"bannerHide", &AdMob_BannerHandler::bannerHide},
                           {"DestroyBanner", &AdMob_BannerHandler::DestroyBanner},
                           {"ChangeBannerPositon", &AdMob_BannerHandler::ChangeBannerPositon},
                           {"isBannerAvailable", &AdMob_BannerHandler::isBannerAvailable}}};

private:
    void HandleAdLoaded();
    void HandleAdFailedToLoad(const platform::AdError& error);
    void HandleAdOpened();
    void HandlePaid(const platform::PaidEvent& paid);

    std::uint64_t request_ = 0; // events of an older view are ignored
};

} // namespace ads
