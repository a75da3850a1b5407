/*
 * Requests a medium rectangle banner and tracks whether it is loaded and open. Each request
 * replaces the view and takes a new number, and the view's events change the state only while that
 * number is the newest. Unlike a request, showing and hiding leave the loaded state alone.
 */
#include "ads/AdMob_ReactBannerHandler.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "platform/Handover.h"

namespace ads {

void AdMob_ReactBannerHandler::Start() {
    requestBanner(false);
    if (dontDestroyOnLoad) engine::Engine::Current().DontDestroyOnLoad(gameObject());
}

void AdMob_ReactBannerHandler::requestBanner(bool show) {
    // Checked before anything is reset, so a refused request leaves the present view and its
    // request number untouched.
    if (bannerID.empty()) {
        engine::log::Debug("******************* issue: emptyBannerCall");
        return;
    }
    bannerView.reset();
    const std::uint64_t request = ++request_;
    using Self = AdMob_ReactBannerHandler;
    // Wraps an action so that it runs only for the newest request: a callback made for request 1
    // does nothing once request_ is 2. The argument pack lets one wrapper serve events without
    // arguments as well as the failure event with its error.
    auto on = [request](auto act) {
        return [request, act](Self& self, const auto&... args) {
            if (self.request_ == request) act(self, args...);
        };
    };
    platform::BannerView::Events events;
    events.loaded = platform::HandoverTo<>(*this, on([](Self& self) {
        self.isLoaded = true;
        engine::log::Debug("Ad Height: ", self.bannerView->GetHeightInPixels(),
                          ", width: ", self.bannerView->GetWidthInPixels());
    }));
    events.failedToLoad =
        platform::HandoverTo<platform::AdError>(*this, on([](Self& self, const platform::AdError& e) {
            self.isLoaded = false;
            engine::log::Debug("HandleFailedToReceiveAd event received with message: ", e.message);
        }));
    events.opening = platform::HandoverTo<>(*this, on([](Self& self) { self.isOpened = true; }));
    events.closed = platform::HandoverTo<>(*this, on([](Self& self) { self.isOpened = false; }));
    bannerView = std::make_unique<platform::BannerView>(platform::Platform::Current().secondAds(), bannerID,
                                                        platform::AdSize::MediumRectangle,
                                                        platform::AdPosition::TopLeft, std::move(events));
    bannerView->LoadAd();
    // The choice is applied right after the load is started, without waiting for the loaded event.
    if (show)
        bannerView->Show();
    else
        bannerView->Hide();
}

void AdMob_ReactBannerHandler::bannerShow() {
    if (bannerView) bannerView->Show();
}

void AdMob_ReactBannerHandler::bannerHide() {
    if (bannerView) bannerView->Hide();
}

void AdMob_ReactBannerHandler::DestroyBanner() { bannerView.reset(); }

} // namespace ads
