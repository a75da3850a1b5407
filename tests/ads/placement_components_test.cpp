// The components that ask for adverts by themselves, and the coin-offer panel's counting.
#include "ad_world.h"

#include "ads/AdCounter.h"
#include "ads/IAPPanel.h"
#include "ads/TouchAd.h"
#include "engine/ui/Input.h"
#include "engine/ui/Text.h"
#include "state/StoredKeys.h"

#include <algorithm>

namespace {

// The count starts when the component is created, after Boot. The first advert comes up at about
// 25.0 s and closes at 27.0 s, which makes the next one due at 52.0 s. The runs stop at 51.9 s
// with no event and at 52.2 s with one, so the count restarts at the close and not at the showing.
TEST(AdsPlacementComponents, MenuIdleCounterAsksEvery25SecondsAfterEachInterstitialEnds) {
    AdWorld world;
    world.Boot();
    world.engine->Create("Menu").AddComponent<ads::AdCounter>();
    world.Run(24.9);
    EXPECT_EQ(world.OnScreen(), "");
    world.Run(0.2);
    EXPECT_EQ(world.OnScreen(), "primary");
    EXPECT_EQ(world.Events().front(), "MaxInterstitial_showMain_Menu");
    world.ClearEvents();
    world.Run(2.0 + 24.8); // the advert's 2 s, then a new count
    EXPECT_TRUE(world.Events().empty());
    world.Run(0.3);
    EXPECT_EQ(world.Events().front(), "MaxInterstitial_showMain_Menu");
}

// Walks one prompt through its three gates in turn: AdCountStart, a touch and the gameplay screen.
// Each 20 s wait is longer than the 12.2 s in which the prompt is seen to appear, so a missing
// image means a closed gate and not a short wait.
TEST(AdsPlacementComponents, NoTouchPromptWaitsForTheMenuAndATouchRestartsIt) {
    AdWorld world;
    world.Boot();
    auto& root = world.engine->Create("Prompt");
    // The prompt's object stays inactive until its image is assigned, so it does not start without
    // one.
    root.SetActive(false);
    auto* prompt = root.AddComponent<ads::TouchAd>();
    auto& image = world.engine->Create("Image", &root.transform());
    image.SetActive(false);
    prompt->showimage = &image;
    root.SetActive(true);
    world.Run(20.0);
    EXPECT_FALSE(image.activeSelf()) << "not before AdCountStart";
    state::GlobalConstant::AdCountStart = true;
    world.Run(12.2);
    EXPECT_TRUE(image.activeSelf());
    // Held down over several frames so that the component's update sees it, then released, or the
    // next wait would run with the button still pressed.
    engine::Input::SetMouseButton(0, true);
    world.Run(0.1);
    engine::Input::SetMouseButton(0, false);
    EXPECT_FALSE(image.activeSelf());
    EXPECT_EQ(prompt->AdCount, 0.0f);
    // AdCountStart is still true here, so the gameplay screen alone has to hold the prompt back.
    state::GlobalConstant::GameplayScreen = true;
    world.Run(20.0);
    EXPECT_FALSE(image.activeSelf()) << "never over a level";
}

// Traces the panel's counters without an advert. Reward 2 with 4 videos stored reaches 5, pays
// 4000 and returns to "0 / 5"; with 1 stored it only moves to "2 / 5". Reward 3 works the same way
// up to 10 and pays 20000, while reward 1 pays 1000 at once and keeps no count.
TEST(AdsPlacementComponents, CoinOfferPanelPaysOnTheFifthAndTenthVideos) {
    struct Case {
        int reward, v2, v3;
        int coins, v2After, v3After;
        const char* text;
    };
    const std::vector<Case> cases{
        {2, 4, 0, 4000, 0, 0, "0 / 5"},   {2, 1, 0, 0, 2, 0, "2 / 5"},    {3, 0, 0, 0, 0, 1, "1 / 10"},
        {3, 0, 9, 20000, 0, 0, "0 / 10"}, {1, 0, 0, 1000, 0, 0, nullptr},
    };
    for (const auto& c : cases) {
        AdWorld world;
        // The counts are stored before the panel becomes active, so it opens on them. Each world
        // starts with no coins, which lets the check compare the whole balance.
        state::Set(state::keys::Video2Count, c.v2);
        state::Set(state::keys::Video3Count, c.v3);
        auto& panel = world.engine->Create("IAPPanel");
        panel.SetActive(false);
        auto* iap = panel.AddComponent<ads::IAPPanel>();
        // All four labels are wired while the panel is inactive, so they exist when it is switched
        // on.
        for (auto* text : {&iap->coinsText, &iap->reward1Text, &iap->reward2Text, &iap->reward3Text})
            *text = world.engine->Create("Text", &panel.transform()).AddComponent<engine::ui::Text>();
        panel.SetActive(true);
        EXPECT_TRUE(state::GlobalConstant::IsStore);
        // currentReward selects which offer RewardUser pays, so it must be set before the call.
        iap->currentReward = c.reward;
        iap->RewardUser();
        EXPECT_EQ(state::Get(state::keys::Coins), c.coins);
        EXPECT_EQ(state::Get(state::keys::Video2Count), c.v2After);
        EXPECT_EQ(state::Get(state::keys::Video3Count), c.v3After);
        // A null text marks the row whose offer has no progress label to compare.
        if (c.text) {
            EXPECT_EQ((c.reward == 2 ? iap->reward2Text : iap->reward3Text)->text, c.text);
        }
        panel.SetActive(false);
        EXPECT_FALSE(state::GlobalConstant::IsStore);
    }
}

// A record is made per showing and not per load: Boot loads the units, yet one showing leaves
// exactly one record. The impression event is left out when the primary network reports one of the
// three Google sources, but the attribution record is still made with that source as its network.
TEST(AdsRevenue, EveryPaidImpressionMakesOneAttributionRecordAndPrimaryOnesAnImpressionEvent) {
    struct Case {
        const char* name;
        const char* source;
        bool impressionEvent;
    };
    for (const Case& c :
         {Case{"exchange", "SimExchange", true}, Case{"admob", "Google AdMob", false},
          Case{"admob short", "AdMob", false}, Case{"ad manager", "Google Ad Manager Native", false}}) {
        SCOPED_TRACE(c.name);
        AdWorld world;
        world.Fill(platform::AdNetworkId::Primary, platform::AdFormat::Interstitial,
                   {.revenue = 0.004, .source = c.source});
        world.Boot();
        world.ads->ShowInterstitial("Level_Loading");
        world.Run(0.1);
        auto records = world.EventsOf("attribution");
        ASSERT_EQ(records.size(), 1u);
        EXPECT_EQ(records[0].params["source"], "applovin_max_sdk");
        EXPECT_EQ(records[0].params["network"], c.source);
        EXPECT_EQ(records[0].params["unit"], "INTER_" + world.ads->InterstitialAdUnitId);
        const auto names = world.Events();
        EXPECT_EQ(std::count(names.begin(), names.end(), "ad_impression"), c.impressionEvent ? 1 : 0);
    }
    // The second network's banner takes the other path: its record carries a fixed network label,
    // and the revenue set in the fill rule must arrive unscaled.
    AdWorld world;
    world.Fill(platform::AdNetworkId::Second, platform::AdFormat::Banner, {.revenue = 0.0005});
    world.Boot();
    world.ads->ShowBanners();
    world.Run(0.1);
    auto records = world.EventsOf("attribution");
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].params["source"], "admob_sdk");
    EXPECT_EQ(records[0].params["network"], "Admob_Banner");
    // 0.0005 has no exact binary form, so the value is compared as a float with a small tolerance.
    EXPECT_FLOAT_EQ(records[0].params["revenue"].get<float>(), 0.0005f);
}

} // namespace
