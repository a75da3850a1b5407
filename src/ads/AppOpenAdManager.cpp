/*
 * Keeps one app-open advert loaded and shows it when the switch, the screen and the advert itself
 * allow. Network callbacks are wrapped by OnMain, so the state here changes in steps posted to the
 * main thread. LoadAOA leads to Loaded, which retries or stores the advert; closing or failing to
 * open leads back to LoadAOA.
 */
#include "ads/AppOpenAdManager.h"

#include "ads/AdsTypes.h"
#include "engine/core/Log.h"
#include "platform/Platform.h"
#include "services/Attribution.h"
#include "services/firebasecall.h"
#include "state/GlobalConstant.h"

namespace ads {

namespace {
std::shared_ptr<AppOpenAdManager>& Current() {
    static std::shared_ptr<AppOpenAdManager> manager;
    return manager;
}
} // namespace

std::shared_ptr<AppOpenAdManager> AppOpenAdManager::Shared() {
    if (!Current()) {
        Current() = std::make_shared<AppOpenAdManager>();
        // Its advert comes from the current platform's network, so it goes when that platform
        // ends; a manager kept past it would release the advert into a network that is gone.
        platform::Platform::Current().AtEnd([made = std::weak_ptr<AppOpenAdManager>(Current())] {
            // The comparison keeps the hook of an earlier manager from resetting a newer one that
            // was made after ResetInstance.
            if (!made.expired() && made.lock() == Current()) ResetInstance();
        });
    }
    return Current();
}

void AppOpenAdManager::ResetInstance() {
    // Others, such as the launcher, may still hold the old manager, so its advert is destroyed
    // here rather than left to the last owner.
    if (Current() && Current()->ad) Current()->ad->Destroy();
    Current().reset();
}

// The callback holds the manager weakly: a step that runs after the last owner has let go does
// nothing. Arguments are copied into the posted step, since the references end with the network's
// call. The manager must be owned by a shared_ptr, or weak_from_this is empty and the steps are
// dropped.
template <class... A, class F> std::function<void(const A&...)> AppOpenAdManager::OnMain(F step) {
    std::weak_ptr<AppOpenAdManager> weak = weak_from_this();
    platform::MainThreadQueue* queue = &platform::Platform::Current().mainThread();
    return [weak, step, queue](const A&... args) {
        queue->Post([weak, step, args...] {
            if (auto self = weak.lock()) step(*self, args...);
        });
    };
}

void AppOpenAdManager::LoadAOA() {
    if (ad) ad->Destroy();
    ad.reset();
    // Stops ShowAdIfAvailable from starting a second request while this one is under way.
    isRequesting = true;
    const auto& settings = platform::Platform::Current().adsConfig().second;
    id = isEnableTest ? settings.appOpenTestUnitId : settings.appOpenUnitId;
    engine::log::Debug("Start request Open App Ads: Tier", tierIndex, "- ID: ", id);
    platform::AppOpenAd::Load(
        platform::Platform::Current().secondAds(), id, platform::ScreenOrientation::Landscape,
        OnMain<AdPtr, std::optional<platform::AdError>>(
            [](AppOpenAdManager& self, const AdPtr& loaded, const std::optional<platform::AdError>& error) {
                self.Loaded(loaded, error);
            }));
}

void AppOpenAdManager::Loaded(AdPtr loaded, std::optional<platform::AdError> error) {
    if (!loaded || error) {
        engine::log::Debug("Failed to load AOA tier ", tierIndex, " - id: ", id,
                          ". Reason: ", error ? error->message : std::string("no advert"));
        // A first failure moves tierIndex from 1 to 2 and asks again, a second to 3; the third
        // makes it 4, which ends the cycle with the index back at 1.
        if (++tierIndex > 3) {
            tierIndex = 1;
            isRequesting = false; // the cycle gives up until the next trigger
        } else {
            LoadAOA();
        }
        return;
    }
    ad = std::move(loaded);
    // Both fields are settled before the showing below, because ShowAdIfAvailable may call
    // LoadAOA, which sets isRequesting again.
    tierIndex = 1;
    isRequesting = false;
    if (!isFirstShow) {
        ShowAdIfAvailable();
        // Set whether or not an advert appeared, so the showing on load is tried once per manager.
        isFirstShow = true;
    }
}

void AppOpenAdManager::ShowAdIfAvailable() {
    if (!services::firebasecall::appopen_Status || isShowingAd || state::GlobalConstant::GameplayScreen)
        return;
    if (!ad) {
        if (!isRequesting) LoadAOA();
        return;
    }
    platform::FullScreenContentEvents events;
    events.dismissed = OnMain<>([](AppOpenAdManager& self) { self.Closed(); });
    events.failedToPresent = OnMain<platform::AdError>(
        [](AppOpenAdManager& self, const platform::AdError& error) { self.FailedToOpen(error); });
    events.presented = OnMain<>([](AppOpenAdManager& self) { self.Opened(); });
    events.paid = OnMain<platform::PaidEvent>(
        [](AppOpenAdManager& self, const platform::PaidEvent& paid) { self.Paid(paid); });
    // The events must be attached before Show, or the opening and closing of this advert could go
    // unnoticed.
    ad->SetEvents(std::move(events));
    if (ad->CanShowAd())
        ad->Show();
    else
        LoadAOA();
}

void AppOpenAdManager::Opened() { isShowingAd = true; }

void AppOpenAdManager::Closed() {
    isShowingAd = false;
    LoadAOA();
}

void AppOpenAdManager::FailedToOpen(const platform::AdError& error) {
    engine::log::Error("App open ad failed to open full screen content with error : ", error.message);
    LoadAOA();
}

void AppOpenAdManager::Paid(const platform::PaidEvent& paid) {
    services::Attribution::TrackAdRevenue(
        {"admob_sdk", MicrosToDollars(paid.valueMicros), "USD", std::nullopt, std::nullopt});
}

} // namespace ads
