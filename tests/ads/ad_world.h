#pragma once

#include "ads/AdsManager.h"
#include "ads/AdsMediatorManagerKJ.h"
#include "ads/AppOpenAdManager.h"
#include "ads/Data_Quarro.h"
#include "ads/RewardedAdsController.h"
#include "engine/core/Engine.h"
#include "engine/store/SettingsStore.h"
#include "platform/Platform.h"
#include "services/firebasecall.h"
#include "state/GlobalConstant.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using Strings = std::vector<std::string>;

// A headless game with the ad layer on its own simulated platform: the objects a splash scene carries
// (analytics, facade, mediation, rewarded entry, router), every network answering after 0.5 s and
// full-screen adverts lasting 2 s unless a test says otherwise. Engine errors fail the test.
class AdWorld {
public:
    AdWorld();
    ~AdWorld();

    // Fill rules must be set before Boot for the first loads to see them.
    void Fill(platform::AdNetworkId network, platform::AdFormat format, platform::FillRulePatch patch);
    void FillUnit(platform::AdNetworkId network, const std::string& unit, platform::FillRulePatch patch);
    // Creates the ad objects and runs until analytics is up, the switches are fetched and every unit
    // has answered its first load.
    void Boot(const std::vector<std::string>& bannerIds = {});
    void Run(double seconds);
    // Names of the event-analytics events since the last ClearEvents, the start-up event left out.
    Strings Events();
    std::vector<platform::AnalyticsEvent> EventsOf(const char* service);
    void ClearEvents() { platform.outbox().Clear(); }
    // The network of the full-screen advert on screen, or "" when none is.
    std::string OnScreen();

    std::unique_ptr<engine::SettingsStore> store;
    platform::Platform platform;
    std::unique_ptr<engine::Engine> engine;
    Strings errors;
    ads::AdsManager* ads = nullptr;
    ads::AdsMediatorManagerKJ* mediator = nullptr;
};
