/*
 * Gives ad tests a self-contained world: an in-memory settings store, a test platform and an
 * engine stepped by hand. A test may adjust fill rules, calls Boot to create the ad managers,
 * advances time with Run and then reads the recorded events or the network on screen. The
 * constructor resets shared statics so that an earlier test's state does not carry over.
 */
#include "ad_world.h"

#include "ads/AdMob_InterstitialHandler.h"

#include "engine/core/Log.h"

#include <cmath>

using platform::AdFormat;
using platform::AdNetworkId;

AdWorld::AdWorld() : store(engine::SettingsStore::InMemory()), platform({STUNT_CONTENT_DIR, {}, false, {}}) {
    engine::log::SetLevel(engine::log::Level::Warning);
    engine::SetCurrentStore(store.get());
    platform::Platform::SetCurrent(&platform);
    state::GlobalConstant::ResetToInitial();
    services::firebasecall::ads_Status = false;
    services::firebasecall::appopen_Status = false;
    ads::AdMob_InterstitialHandler::givereward = false;
    ads::AppOpenAdManager::ResetInstance();
    // Gives each network and format pair a starting rule, which Fill and FillUnit can patch
    // afterwards.
    for (int n = 0; n < platform::kAdNetworkCount; ++n)
        for (int f = 0; f < platform::kAdFormatCount; ++f)
            platform.fill().Patch(static_cast<AdNetworkId>(n), static_cast<AdFormat>(f),
                                  {.latency = 0.5, .showSeconds = 2.0});
    platform.gameAnalytics().Initialize();
    engine = std::make_unique<engine::Engine>();
    // Errors are collected while the test runs and reported as failures by the destructor.
    engine->SetErrorHandler([this](const std::string& where, const std::exception& e) {
        errors.push_back(where + ": " + e.what());
    });
}

AdWorld::~AdWorld() {
    // The engine goes first, while the platform and store its components may use are still
    // installed.
    engine.reset();
    platform::Platform::SetCurrent(nullptr);
    engine::SetCurrentStore(nullptr);
    for (const auto& e : errors)
        ADD_FAILURE() << "unexpected engine error: " << e;
}

void AdWorld::Fill(AdNetworkId network, AdFormat format, platform::FillRulePatch patch) {
    platform.fill().Patch(network, format, patch);
}

void AdWorld::FillUnit(AdNetworkId network, const std::string& unit, platform::FillRulePatch patch) {
    platform.fill().PatchUnit(network, unit, patch);
}

void AdWorld::Boot(const std::vector<std::string>& bannerIds) {
    auto& root = engine->Create("Ads");
    // Kept inactive while it is assembled, so the banner ids are in place before the components
    // come alive.
    root.SetActive(false);
    root.AddComponent<services::firebasecall>();
    ads = root.AddComponent<ads::AdsManager>();
    mediator = root.AddComponent<ads::AdsMediatorManagerKJ>();
    if (!bannerIds.empty()) mediator->bannerAdUnitIds = bannerIds;
    root.AddComponent<ads::RewardedAdsController>();
    root.AddComponent<ads::Data_Quarro>();
    root.SetActive(true);
    // Lets start-up play out for 240 frames, then drops its events so that tests see only their
    // own.
    Run(4.0);
    ClearEvents();
}

void AdWorld::Run(double seconds) {
    // Rounded to whole frames: 0.5 seconds gives 30.
    const long frames = std::lround(seconds * 60.0);
    for (long i = 0; i < frames; ++i)
        engine->Frame(1.0 / 60.0);
}

Strings AdWorld::Events() {
    Strings names;
    for (const auto& event : EventsOf("analytics"))
        if (event.name != "level_start") names.push_back(event.name);
    return names;
}

std::vector<platform::AnalyticsEvent> AdWorld::EventsOf(const char* service) {
    std::vector<platform::AnalyticsEvent> out;
    for (auto& event : platform.outbox().Events())
        if (event.service == service) out.push_back(event);
    return out;
}

// Returns an empty string when no ad is showing.
std::string AdWorld::OnScreen() {
    auto current = platform.screen().Current();
    return current ? std::string(platform::NetworkName(current->network)) : std::string();
}
