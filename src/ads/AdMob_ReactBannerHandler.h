#pragma once

#include "engine/core/TypeInfo.h"
#include "platform/SecondAdUnits.h"

#include <cstdint>
#include <memory>
#include <string>

namespace ads {

// A stand-alone medium rectangle of the second network at the top left, for a scene that wants one
// of its own. A unit without an identifier is refused with a log line.
class AdMob_ReactBannerHandler final : public engine::Behaviour {
public:
    std::string bannerID;
    std::unique_ptr<platform::BannerView> bannerView;
    bool dontDestroyOnLoad = false;
    bool isLoaded = false;
    bool isOpened = false;

    void Start() override;

    void requestBanner(bool show);
    void bannerShow();
    void bannerHide();
    void DestroyBanner();
    bool isBannerAvailable() const { return isLoaded; }

    static inline const engine::TypeInfo<AdMob_ReactBannerHandler> type{
        "AdMob_ReactBannerHandler",
        engine::Fields{{"bannerID", &AdMob_ReactBannerHandler::bannerID},
                       {"dontDestroyOnLoad", &AdMob_ReactBannerHandler::dontDestroyOnLoad},
                       {"isLoaded", &AdMob_ReactBannerHandler::isLoaded},
                       {"isOpened", &AdMob_ReactBannerHandler::isOpened}},
        engine::Operations{{"requestBanner", &AdMob_ReactBannerHandler::requestBanner},
                           {"bannerShow", &AdMob_ReactBannerHandler::bannerShow},
                           {"bannerHide", &AdMob_ReactBannerHandler::bannerHide},
                           {"DestroyBanner", &AdMob_ReactBannerHandler::DestroyBanner},
                           {"isBannerAvailable", &AdMob_ReactBannerHandler::isBannerAvailable}}};

private:
    std::uint64_t request_ = 0; // events of an older view are ignored
};

} // namespace ads
