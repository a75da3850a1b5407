// App-open adverts on start and on return to the game, never over a level; the consent flow.
#include "ad_world.h"

#include "ads/AppOpenAdLauncher.h"
#include "ads/UmpManager.h"
#include "engine/app/Application.h"

using platform::AdFormat;
using platform::AdNetworkId;

namespace {

struct AppOpenWorld : AdWorld {
    AppOpenWorld() {
        services::firebasecall::appopen_Status = true;
        auto& root = engine->Create("AppOpen");
        root.AddComponent<ads::AppOpenAdLauncher>();
    }
    ads::AppOpenAdManager& manager() { return ads::AppOpenAdManager::Instance(); }
    void Background() { engine->SendApplicationPause(true); }
    void Foreground() { engine->SendApplicationPause(false); }
};

TEST(AdsAppOpen, TheFirstLoadedAdvertShowsAtOnceAndLaterOnesOnReturnToTheGame) {
    AppOpenWorld world;
    world.Run(1.1); // the SDK starts in 0.5 s, the advert loads in 0.5 s more
    ASSERT_EQ(world.OnScreen(), "second");
    EXPECT_TRUE(world.manager().isShowingAd);
    world.Background();
    world.Foreground();
    world.Run(0.1);
    EXPECT_TRUE(world.manager().isShowingAd) << "a return while one is up does nothing";
    world.Run(2.5); // closes, and the next one loads
    EXPECT_EQ(world.OnScreen(), "");
    world.Background();
    world.Foreground();
    world.Run(0.1);
    EXPECT_EQ(world.OnScreen(), "second");
}

// The manager's advert belongs to the network of the platform it was loaded from: when that
// platform ends, the advert is released into its network while the network still stands, and the
// next platform starts with a manager of its own.
TEST(AdsAppOpen, TheAdvertGoesWithThePlatformItWasLoadedFrom) {
    std::weak_ptr<ads::AppOpenAdManager> first;
    {
        AppOpenWorld world;
        world.Run(1.1);
        ASSERT_TRUE(world.manager().ad);
        first = ads::AppOpenAdManager::Shared();
    }
    EXPECT_TRUE(first.expired()) << "nothing keeps the advert past its network";
    AppOpenWorld next;
    EXPECT_FALSE(next.manager().ad);
}

TEST(AdsAppOpen, NothingShowsWithTheSwitchOffOrOverTheGameplayScreen) {
    for (const bool onGameplay : {false, true}) {
        SCOPED_TRACE(onGameplay ? "gameplay screen" : "switch off");
        AppOpenWorld world;
        services::firebasecall::appopen_Status =
            onGameplay; // on the gameplay screen the switch alone would allow it
        state::GlobalConstant::GameplayScreen = onGameplay;
        world.Run(1.5);
        world.Background();
        world.Foreground();
        world.Run(0.5);
        EXPECT_EQ(world.OnScreen(), "");
        EXPECT_TRUE(world.manager().isFirstShow) << "the start-up showing is tried once";
    }
}

TEST(AdsAppOpen, ALoadCycleGivesUpAfterThreeFailuresUntilTheNextReturn) {
    AppOpenWorld world;
    world.Fill(AdNetworkId::Second, AdFormat::AppOpen, {.fill = false});
    world.Run(2.6); // three attempts of 0.5 s after the SDK's start
    EXPECT_EQ(world.manager().tierIndex, 1);
    EXPECT_FALSE(world.manager().isRequesting);
    world.Fill(AdNetworkId::Second, AdFormat::AppOpen, {.fill = true});
    world.Run(2.0);
    EXPECT_FALSE(world.manager().ad) << "no attempt without a trigger";
    world.Background();
    world.Foreground();
    world.Run(0.6);
    EXPECT_TRUE(world.manager().ad) << "a return starts a new cycle";
}

TEST(AdsConsent, TheFormShowsWhileConsentIsRequiredAndAFreshOneIsLoadedAfterwards) {
    AdWorld world;
    world.engine->Create("Consent").AddComponent<ads::UmpManager>();
    world.Run(1.0 + 0.5 + 0.5 + 0.1); // the delayed call, the update, the form load
    ASSERT_TRUE(world.platform.screen().Current());
    EXPECT_EQ(world.platform.screen().Current()->kind, "consent_form");
    world.Run(3.0 + 0.6);
    EXPECT_FALSE(world.platform.screen().Current());
    EXPECT_EQ(world.platform.consent().GetConsentStatus(), platform::ConsentStatus::Obtained);
    auto* ump = world.engine->FindObjectOfType<ads::UmpManager>();
    EXPECT_TRUE(ump->_consentForm) << "reloaded after the showing";
}

// The start-up app-open advert comes up before the form has loaded: the form waits for it to
// close instead of being lost for the run, and the advert's reload does not show over it.
TEST(AdsConsent, AFormThatFindsAnAdvertOnScreenShowsOnceTheAdvertCloses) {
    AppOpenWorld world;
    world.engine->Create("Consent").AddComponent<ads::UmpManager>();
    world.platform.screen().SetHold(true); // the advert stays up until the player closes it
    world.Run(2.1);
    ASSERT_TRUE(world.platform.screen().Current());
    EXPECT_EQ(world.platform.screen().Current()->kind, "app_open");
    world.platform.screen().SetHold(false);
    world.platform.screen().Finish(false); // the player closes the advert
    world.Run(1.1); // the next try loads a fresh form and shows it
    ASSERT_TRUE(world.platform.screen().Current());
    EXPECT_EQ(world.platform.screen().Current()->kind, "consent_form");
    world.Run(3.6);
    EXPECT_EQ(world.platform.consent().GetConsentStatus(), platform::ConsentStatus::Obtained);
}

} // namespace
