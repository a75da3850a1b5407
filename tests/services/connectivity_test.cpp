// The blocking no-network panel and the connectivity-aware components.
#include "services_world.h"

#include "engine/app/Application.h"
#include "engine/core/Time.h"
#include "engine/media/AudioListener.h"
#include "engine/ui/Image.h"
#include "services/CheckInternet.h"
#include "services/Crosspromo.h"
#include "services/internetcheck.h"

namespace {

// The root stays inactive until the panel is assigned, so the check becomes active with
// PanelToShow already set. Both pointers refer to objects made through the world's engine, so a
// Blocker must not be used after its world is gone.
struct Blocker {
    explicit Blocker(ServicesWorld& world) {
        auto& root = world.engine->Create("Connectivity");
        root.SetActive(false);
        check = root.AddComponent<services::CheckInternet>();
        panel = &world.engine->Create("NoNetworkPanel", &root.transform());
        panel->SetActive(false);
        check->PanelToShow = panel;
        root.SetActive(true);
    }
    services::CheckInternet* check;
    engine::GameObject* panel;
};

TEST(Connectivity, OfflineTheGameFreezesBehindThePanelUntilARetryFindsTheNetwork) {
    ServicesWorld world;
    Blocker blocker(world);
    // 4.9 s is 294 frames, just short of the check at 5 s (frame 300). The network can therefore
    // drop first, and the next 12 frames carry the run past the check.
    world.Run(4.9);
    world.platform.reachability().Set(false);
    world.Run(0.2); // the first check, 5 s after start
    EXPECT_TRUE(blocker.panel->activeSelf());
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_TRUE(engine::AudioListener::pause());
    EXPECT_FALSE(blocker.check->Running);

    blocker.check->Retry();
    // Retry's answer is read only after some frames have run, here 12.
    world.Run(0.2);
    EXPECT_TRUE(blocker.panel->activeSelf()) << "still offline";
    world.platform.reachability().Set(true);
    blocker.check->Retry();
    blocker.check->Retry(); // while a check is waiting: nothing more
    world.Run(0.2);
    EXPECT_FALSE(blocker.panel->activeSelf());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(engine::AudioListener::pause());
    EXPECT_TRUE(blocker.check->Running);
    EXPECT_EQ(blocker.check->waitTime, 10.0f) << "then every 10 s";
}

TEST(Connectivity, AGamePausedBeforeTheFreezeStaysPausedWhenTheNetworkReturns) {
    ServicesWorld world;
    Blocker blocker(world);
    world.Run(1.0);
    // The panel must still appear later with the time scale at 0, so the wait between checks has
    // to run on unscaled time.
    engine::Time::SetTimeScale(0); // the pause screen
    // Time is stopped but audio is not, so the end of the test shows that each gets back its own
    // earlier value: scale 0, audio unpaused.
    engine::AudioListener::SetPause(false);
    world.Run(5.0); // a check while online must not release the pause
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    world.platform.reachability().Set(false);
    // The online check came at about 5 s and the next follows 10 s later, at about 15 s. This run
    // covers 6 s to 16 s and so includes it.
    world.Run(10.0);
    ASSERT_TRUE(blocker.panel->activeSelf());
    world.platform.reachability().Set(true);
    blocker.check->Retry();
    world.Run(0.2);
    EXPECT_FALSE(blocker.panel->activeSelf());
    EXPECT_EQ(engine::Time::timeScale(), 0.0f) << "the pause screen still holds the game";
    EXPECT_FALSE(engine::AudioListener::pause());
}

TEST(Connectivity, NoticesAndCrossPromotionTilesFollowReachability) {
    for (const bool online : {true, false}) {
        SCOPED_TRACE(online ? "online" : "offline");
        ServicesWorld world;
        world.platform.reachability().Set(online);
        world.Run(1.0 / 60.0);
        auto& notice = world.engine->Create("Notice");
        notice.AddComponent<services::internetcheck>();
        // No frame runs between adding the component and this line, so it must set the object's
        // state as it is added.
        EXPECT_EQ(notice.activeSelf(), !online);

        for (const bool active : {false, true}) {
            auto& tileObject = world.engine->Create("Tile");
            // Kept inactive while the lists are filled, so the tile wakes with its entries in
            // place.
            tileObject.SetActive(false);
            auto* image = tileObject.AddComponent<engine::ui::Image>();
            // A marker value: still finding it offline proves that the tile chose no picture.
            image->sprite = "editor";
            auto* tile = tileObject.AddComponent<services::Crosspromo1>();
            tile->active = active;
            // The entries carry their own index, so picture, link and event can be checked against
            // the one chosen: i = 3 must give promo3, app3 and Cross_Menu_3.
            for (int i = 0; i < 7; ++i) {
                tile->crossimage.push_back("promo" + std::to_string(i));
                tile->eventKeys.push_back("Cross_Menu_");
                tile->storeLinks.push_back("https://store.example/app" + std::to_string(i));
            }
            tileObject.SetActive(true);
            if (online) {
                EXPECT_EQ(image->sprite, "promo" + std::to_string(tile->i));
                world.engine->Create("Analytics").AddComponent<services::firebasecall>();
                // Events sent before analytics is up are dropped, so it gets half a second to
                // start before the tap.
                world.Run(0.5);
                tile->GoStore();
                EXPECT_EQ(engine::Application::openedURLs().back(),
                          "https://store.example/app" + std::to_string(tile->i));
                EXPECT_EQ(world.platform.outbox().Events().back().name,
                          "Cross_Menu_" + std::to_string(tile->i));
            } else {
                EXPECT_EQ(tileObject.activeSelf(), !active) << "hidden offline only when `active` is set";
                EXPECT_EQ(image->sprite, "editor");
            }
        }
    }
}

} // namespace
