#pragma once

#include "platform/AdFillTable.h"
#include "platform/AdScreen.h"
#include "platform/AdsConfig.h"
#include "platform/AnalyticsOutbox.h"
#include "platform/AnalyticsPlatform.h"
#include "platform/AttributionSdk.h"
#include "platform/CalendarClock.h"
#include "platform/ConsentPlatform.h"
#include "platform/DailyRewardsCalendar.h"
#include "platform/GameAnalyticsSdk.h"
#include "platform/LocalNotifications.h"
#include "platform/MainThreadQueue.h"
#include "platform/PrimaryAdSdk.h"
#include "platform/Reachability.h"
#include "platform/RemoteConfigServer.h"
#include "platform/SecondAdSdk.h"
#include "platform/SimClock.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

struct PlatformOptions {
    // Holds config/ads.json and config/remote_config.json.
    std::filesystem::path contentDir;
    // analytics.db lives here; without one the outbox is kept in memory only.
    std::optional<std::filesystem::path> dataDir;
    bool offline = false;
    // "KEY=VALUE" server values laid over remote_config.json (the --remote option).
    std::vector<std::string> remoteOverrides;
};

// Every simulated outside service of one game process, on one simulated clock. The game calls
// Advance once per frame with its unscaled time: the SDK workers deliver what is due and the callbacks
// they handed over run on the calling (main) thread.
class Platform {
public:
    // Throws engine::ContentError for a malformed config file, std::invalid_argument for a malformed
    // override.
    explicit Platform(const PlatformOptions& options);
    ~Platform();
    Platform(const Platform&) = delete;
    Platform& operator=(const Platform&) = delete;

    void Advance(double now);

    SimClock& clock() { return clock_; }
    MainThreadQueue& mainThread() { return mainThread_; }
    Reachability& reachability() { return reachability_; }
    AdScreen& screen() { return screen_; }
    AdFillTable& fill() { return fill_; }
    const AdsConfig& adsConfig() const { return adsConfig_; }
    PrimaryAdSdk& primaryAds() { return primary_; }
    SecondAdSdk& secondAds() { return second_; }
    ConsentPlatform& consent() { return consent_; }
    AnalyticsOutbox& outbox() { return *outbox_; }
    AnalyticsPlatform& analytics() { return analytics_; }
    GameAnalyticsSdk& gameAnalytics() { return gameAnalytics_; }
    AttributionSdk& attribution() { return attribution_; }
    RemoteConfigServer& remoteServer() { return remoteServer_; }
    // Calendar time: simulated (tests, headless runs, automation) unless the game in a window asks
    // for the wall clock.
    CalendarClock& calendar() { return calendar_; }
    void UseWallCalendar() { calendar_ = CalendarClock::Wall(); }
    DailyRewardsCalendar& dailyRewards() { return dailyRewards_; }
    LocalNotifications& notifications() { return notifications_; }

    // Runs `release` as this platform ends, while its networks and queues still stand (latest
    // first): for what a layer above keeps as long as the platform lives, such as an advert loaded
    // from one of its networks.
    void AtEnd(std::function<void()> release) { atEnd_.push_back(std::move(release)); }

    // The process's platform, used by the game's components. Set by the application (or a test); when
    // none was set, a default one on the built-in content folder with an in-memory outbox is made.
    static Platform& Current();
    static void SetCurrent(Platform* platform);

private:
    AdsConfig adsConfig_;
    RemoteConfigServer remoteServer_;
    SimClock clock_;
    MainThreadQueue mainThread_;
    Reachability reachability_;
    AdFillTable fill_;
    AdScreen screen_;
    std::unique_ptr<AnalyticsOutbox> outbox_;
    GameAnalyticsSdk gameAnalytics_;
    AttributionSdk attribution_;
    AnalyticsPlatform analytics_;
    PrimaryAdSdk primary_;
    SecondAdSdk second_;
    ConsentPlatform consent_;
    CalendarClock calendar_;
    DailyRewardsCalendar dailyRewards_;
    LocalNotifications notifications_;
    std::vector<std::function<void()>> atEnd_;
};

} // namespace platform
