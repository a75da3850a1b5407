/*
 * Runs one banner through request, load, show and hide. RequestBanner replaces the view and wires
 * its events to the private handlers, which keep the outcome in isLoaded and notLoadDuetoEcpm and
 * pass paid events to attribution. Showing, hiding and moving act on the view now held and do
 * nothing when there is none.
 */
#include "ads/AdMob_BannerHandler.h"

#include "ads/Data_Quarro.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "platform/Handover.h"
#include "services/Attribution.h"
#include "services/firebasecall.h"

namespace ads {

void AdMob_BannerHandler::Start() {
    // Both conversions must come before the request, which hands adPosition and adSize to the new
    // view.
    adPosition = ToNetworkPosition(m_bannerPosition);
    adSize = ToNetworkSize(m_bannerSize);
    RequestBanner(false);
    if (dontDestroyOnLoad) engine::Engine::Current().DontDestroyOnLoad(gameObject());
}

void AdMob_BannerHandler::RequestBanner(bool IsShowing) {
    isLoaded = false;
    notLoadDuetoEcpm = false;
    bannerView.reset();
    // Captured by value in the callbacks below: after a second request the first view's callbacks
    // still hold 1 while request_ is 2, so their load, failure and opening events are dropped.
    const std::uint64_t request = ++request_;
    using Self = AdMob_BannerHandler;
    auto current = [request](Self& self) { return self.request_ == request; };
    platform::BannerView::Events events;
    events.loaded = platform::HandoverTo<>(*this, [current](Self& self) {
        if (current(self)) self.HandleAdLoaded();
    });
    events.failedToLoad =
        platform::HandoverTo<platform::AdError>(*this, [current](Self& self, const platform::AdError& e) {
            if (current(self)) self.HandleAdFailedToLoad(e);
        });
    events.opening = platform::HandoverTo<>(*this, [current](Self& self) {
        if (current(self)) self.HandleAdOpened();
    });
    events.closed = [] { engine::log::Debug("HandleAdClosed event received"); };
    // Takes no request check, unlike the events above, so revenue reported by a view that has
    // since been replaced is still counted.
    events.paid = platform::HandoverTo<platform::PaidEvent>(
        *this, [](Self& self, const platform::PaidEvent& paid) { self.HandlePaid(paid); });
    bannerView = std::make_unique<platform::BannerView>(platform::Platform::Current().secondAds(), bannerID,
                                                        adSize, adPosition, std::move(events));
    bannerView->LoadAd();
    if (!IsShowing) bannerView->Hide();
}

void AdMob_BannerHandler::bannerShow() {
    if (!bannerView) return;
    CalledFromShow = true;
    bannerView->Show();
    if (auto* analytics = services::firebasecall::Instance.getOrNull())
        analytics->AdImperssionEevent("banner");
}

void AdMob_BannerHandler::bannerHide() {
    if (bannerView) bannerView->Hide();
}

// Drops the view and at once requests a hidden replacement, so bannerView is set again when this
// returns.
void AdMob_BannerHandler::DestroyBanner() {
    bannerView.reset();
    RequestBanner(false);
}

void AdMob_BannerHandler::ChangeBannerPositon(BannerPosition position) {
    if (bannerView) bannerView->SetPosition(ToNetworkPosition(position));
}

void AdMob_BannerHandler::HandleAdLoaded() {
    engine::log::Debug("HandleAdLoaded event received.");
    engine::log::Debug("Ad Height: ", bannerView->GetHeightInPixels(),
                      ", width: ", bannerView->GetWidthInPixels());
    isLoaded = true;
}

void AdMob_BannerHandler::HandleAdFailedToLoad(const platform::AdError& error) {
    engine::log::Debug("HandleFailedToReceiveAd event received with message: ", gameObject().name,
                      error.message);
    // The price-floor case is recognised by message text alone, anywhere in the message; other
    // failures leave the flag as RequestBanner reset it.
    if (error.message.find("No ads meet eCPM floor") != std::string::npos) {
        notLoadDuetoEcpm = true;
        engine::log::Debug("NotLoadDuetoEcpm");
    }
    isLoaded = false;
}

void AdMob_BannerHandler::HandleAdOpened() {
    engine::log::Debug("HandleAdOpened event received");
    // bannerShow sets CalledFromShow and counts its own impression, so an opening after it is not
    // reported a second time here.
    if (!CalledFromShow) Data_Quarro::SendImpressionName(BannerName, priorityStr + " Showed");
}

void AdMob_BannerHandler::HandlePaid(const platform::PaidEvent& paid) {
    services::Attribution::TrackAdRevenue(
        {"admob_sdk", MicrosToDollars(paid.valueMicros), "USD", "Admob_Banner", bannerID});
}

} // namespace ads
