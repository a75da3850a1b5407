// The adverts and widgets that ride on the menu's and the gameplay screen's panels, in the real
// binary over the automation driver: the menu's idle interstitial, the rectangle of the fail panel
// that goes with it, and the gear lever beside the pedals.
#include "AutomatedGame.h"
#include "testkit/TempDir.h"

#include <gtest/gtest.h>

#include <string>

namespace apptest {
namespace {

using nlohmann::json;

// Adds questions about objects, banners and sent events to the automated game, each answered from
// a fresh request. The two tests move the game on with Step or a call and then ask again, so every
// check sees the state at that moment. Both start on an empty data folder.
class Game : public AutomatedGame {
public:
    using AutomatedGame::AutomatedGame;

    bool Shown(const std::string& path) { return Ok({{"op", "find"}, {"path", path}})["activeInHierarchy"]; }
    // Reads the object's own flag, where Shown also depends on its parents; the pedal checks use
    // this one.
    bool Set(const std::string& path) { return Ok({{"op", "find"}, {"path", path}})["activeSelf"]; }
    int Rectangles(const std::string& position) {
        int n = 0;
        // The answer is kept in a named variable because the loop runs over a part of it; looping
        // over a temporary's member would leave a dangling reference.
        const json screen = Ok({{"op", "ads.current"}});
        for (const json& banner : screen["banners"])
            if (banner["kind"] == "mrec" && banner["position"] == position) ++n;
        return n;
    }
    bool Sent(const std::string& name) {
        const json sent = Ok({{"op", "events"}});
        // A name matches if it was sent at any point in the list, so a check that something has
        // not been sent must come before the step that triggers it.
        for (const json& event : sent["events"])
            if (event["name"] == name) return true;
        return false;
    }
};

TEST(PanelAdvertsEndToEnd, TheMenuIdlesIntoItsAdvertAndTheFailPanelCarriesItsRectangle) {
    testkit::TempDir data;
    Game g(data);
    g.Ok({{"op", "scene.load"}, {"name", "menu"}});
    g.Step(1);
    g.Ok({{"op", "click"}, {"path", "/Canvas/PrivacyPolicy/Box/Accept"}});
    g.Step(20);
    EXPECT_FALSE(g.Sent("MaxInterstitial_showMain_Menu")) << "not before 25 s on the main panel";
    // 20 s and 6 s after the Accept click make 26 s, just past the 25 s mark.
    g.Step(6);
    EXPECT_TRUE(g.Sent("MaxInterstitial_showMain_Menu"));

    g.Ok({{"op", "play"}, {"type", 0}, {"submode", 0}, {"level", 0}, {"vehicle", 0}});
    g.Step(20);
    EXPECT_EQ(g.Rectangles("bottom-left"), 0) << "none while driving";
    g.Step(65); // the car never moves: time runs out
    // Stops the test if the panel isn't up, since the rectangle count below only means something
    // with it.
    ASSERT_TRUE(g.Shown("/Canvas/EndPanels/MissionFailPanel"));
    EXPECT_EQ(g.Rectangles("bottom-left"), 1);
    g.Ok({{"op", "click"}, {"path", "/Canvas/EndPanels/MissionFailPanel/Retry"}});
    g.Step(1);
    EXPECT_EQ(g.Rectangles("bottom-left"), 0) << "gone with the panel";
}

TEST(PanelAdvertsEndToEnd, TheGearLeverPutsTheReversePedalInTheAcceleratorsPlace) {
    testkit::TempDir data;
    Game g(data);
    g.Ok({{"op", "play"}, {"type", 1}, {"submode", 0}, {"level", 0}, {"vehicle", 0}});
    g.Step(3);
    const std::string controls = "/Canvas/HUD/DrivingControls/";
    const json lever = {{"path", controls + "GearLever"}, {"component", "Slider"}};
    // The starting state is asserted first, so the later swap is known to come from the lever.
    ASSERT_TRUE(g.Set(controls + "AccelButton"));
    EXPECT_FALSE(g.Set(controls + "ReverseButton"));
    // 0.8 is not kept: the lever reads back as 1.0, and the pedals have swapped without a Step in
    // between.
    g.Ok({{"op", "call"}, {"target", lever}, {"method", "SetValue"}, {"args", {0.8}}});
    EXPECT_FALSE(g.Set(controls + "AccelButton"));
    EXPECT_TRUE(g.Set(controls + "ReverseButton"));
    EXPECT_EQ(g.Ok({{"op", "call"}, {"target", lever}, {"method", "GetValue"}})["result"], 1.0) << "snapped up";
    // A value near the lower end swaps the pedals back, so the change works in both directions.
    g.Ok({{"op", "call"}, {"target", lever}, {"method", "SetValue"}, {"args", {0.2}}});
    EXPECT_TRUE(g.Set(controls + "AccelButton"));
    EXPECT_FALSE(g.Set(controls + "ReverseButton"));
}

} // namespace
} // namespace apptest
