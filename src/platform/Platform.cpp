/*
 * Builds the simulated services, moves them forward frame by frame and gives the process a shared
 * instance. Time enters through Advance, which sets the clock, lets the SDK workers catch up, runs
 * the callbacks they posted and then delivers due reminders. Current returns the installed
 * platform, or a fallback built on first need and kept for later calls.
 */
#include "platform/Platform.h"

#include <stdexcept>

namespace platform {
namespace {
Platform* current = nullptr;
std::unique_ptr<Platform> fallback;

RemoteConfigServer LoadServer(const PlatformOptions& options) {
    RemoteConfigServer server =
        RemoteConfigServer::Load(options.contentDir / "config" / "remote_config.json");
    for (const std::string& argument : options.remoteOverrides) {
        auto parsed = RemoteConfigServer::ParseOverride(argument);
        if (!parsed) throw std::invalid_argument("--remote expects KEY=VALUE, not \"" + argument + "\"");
        server.SetValue(parsed->first, std::move(parsed->second));
    }
    return server;
}

std::unique_ptr<AnalyticsOutbox> MakeOutbox(const PlatformOptions& options) {
    if (options.dataDir) return std::make_unique<AnalyticsOutbox>(*options.dataDir);
    return std::make_unique<AnalyticsOutbox>();
}
} // namespace

// Members are built in header order, whatever the order written here, so a service must be
// declared after the clock, table or outbox it refers to; it is then also destroyed before them.
Platform::Platform(const PlatformOptions& options)
    : adsConfig_(AdsConfig::Load(options.contentDir / "config" / "ads.json")),
      remoteServer_(LoadServer(options)), screen_(clock_), outbox_(MakeOutbox(options)),
      gameAnalytics_(clock_, *outbox_), attribution_(clock_, *outbox_),
      analytics_(clock_, reachability_, *outbox_, remoteServer_, {}),
      primary_(adsConfig_.simulation.primaryInitLatency, clock_, fill_, reachability_, screen_),
      second_(adsConfig_.simulation.secondInitLatency, adsConfig_.simulation.screenWidth, clock_, fill_,
              reachability_, screen_),
      consent_(second_, screen_, reachability_, adsConfig_.simulation.consent),
      calendar_(CalendarClock::Simulated()), dailyRewards_(calendar_), notifications_(calendar_) {
    reachability_.Set(!options.offline);
    for (int n = 0; n < kAdNetworkCount; ++n)
        for (int f = 0; f < kAdFormatCount; ++f) {
            const auto network = static_cast<AdNetworkId>(n);
            const auto format = static_cast<AdFormat>(f);
            fill_.Set(network, format, adsConfig_.simulation.Rule(network, format));
        }
}

Platform::~Platform() {
    // Runs before current is cleared, so a release function that calls Current still gets this
    // platform if it is the installed one.
    for (auto release = atEnd_.rbegin(); release != atEnd_.rend(); ++release)
        (*release)();
    if (current == this) current = nullptr;
}

void Platform::Advance(double now) {
    // The clock goes first so that workers and callbacks read this frame's time; Drain follows the
    // syncs so that what they have posted runs in this frame.
    clock_.Set(now);
    primary_.SyncTo(now);
    second_.SyncTo(now);
    analytics_.SyncTo(now);
    mainThread_.Drain();
    calendar_.Follow(now);
    notifications_.Deliver();
}

Platform& Platform::Current() {
    if (current) return *current;
    if (!fallback)
        fallback = std::make_unique<Platform>(PlatformOptions{STUNT_PLATFORM_CONTENT_DIR, {}, false, {}});
    return *fallback;
}

// Takes no ownership; nullptr sends Current back to the fallback.
void Platform::SetCurrent(Platform* platform) { current = platform; }

} // namespace platform
