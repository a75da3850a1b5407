#pragma once

#include "platform/SecondAdUnits.h"

#include <memory>
#include <optional>
#include <string>

namespace ads {

// App-open adverts of the second network: a load cycle of up to three attempts on the one app-open
// unit, the first loaded advert shown at once (start-up showing), later ones on each return to the
// game. Nothing shows while the remote switch "Appopen_Status" is off, nor while the gameplay screen
// is up: an advert must never cover a level being driven. Not a scene object: one manager for the
// app run, reached through Instance().
class AppOpenAdManager : public std::enable_shared_from_this<AppOpenAdManager> {
public:
    static AppOpenAdManager& Instance() { return *Shared(); }
    static std::shared_ptr<AppOpenAdManager> Shared();
    // Starts over with a fresh manager, as a new app run does (tests, automation).
    static void ResetInstance();

    bool isEnableTest = false;
    std::shared_ptr<platform::AppOpenAd> ad;
    int tierIndex = 1;
    bool isShowingAd = false;
    bool isRequesting = false;
    bool isFirstShow = false;
    std::string id;

    void LoadAOA();
    void ShowAdIfAvailable();

private:
    using AdPtr = std::shared_ptr<platform::AppOpenAd>;
    // Posts a step to the main thread for as long as this manager is the current one.
    template <class... A, class F> std::function<void(const A&...)> OnMain(F step);
    void Loaded(AdPtr loaded, std::optional<platform::AdError> error);
    void Opened();
    void Closed();
    void FailedToOpen(const platform::AdError& error);
    void Paid(const platform::PaidEvent& paid);
};

} // namespace ads
