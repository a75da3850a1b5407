// A new player's first two days over the automation driver of the real binary: the daily reward
// and its doubling video, the profile, the second day a simulated day later, an achievement, and
// what of it is still there after a restart.
#include "ChildProcess.h"
#include "testkit/TempDir.h"

#include <gtest/gtest.h>

#include <string>

namespace apptest {
namespace {

using nlohmann::json;

class Session {
public:
    explicit Session(const testkit::TempDir& data)
        : game_({"--headless", "--automation", "--data-dir", data.path().string()}) {}

    json Ok(const json& request) {
        const json answer = game_.Request(request);
        EXPECT_TRUE(answer.value("ok", false)) << request.dump() << " -> " << answer.dump();
        return answer;
    }
    void Click(const std::string& path) { Ok({{"op", "click"}, {"path", path}}); }
    void Step(double seconds) { Ok({{"op", "step"}, {"seconds", seconds}}); }
    int Int(const std::string& key) {
        return Ok({{"op", "store.get"}, {"key", key}, {"type", "int"}})["value"];
    }
    bool Shown(const std::string& path) { return Ok({{"op", "find"}, {"path", path}})["activeInHierarchy"]; }
    std::string Text(const std::string& path) { return Ok({{"op", "find"}, {"path", path}})["text"]; }
    json Pending() { return Ok({{"op", "notifications"}})["pending"]; }
    bool AppOpenAdvertUp() {
        const json screen = Ok({{"op", "ads.current"}});
        return screen["fullScreen"].is_object() && screen["fullScreen"]["kind"] == "app_open";
    }
    void ToMenu() {
        // The start-up advert comes up over the splash; the player closes it, then taps to play.
        for (int i = 0; i < 30 && !AppOpenAdvertUp(); ++i)
            Step(0.1);
        ASSERT_TRUE(AppOpenAdvertUp()) << "the start-up advert shows once the first has loaded";
        Ok({{"op", "ads.finish"}, {"completed", false}});
        Step(0.2);
        Ok({{"op", "touch"}, {"phase", "began"}, {"x", 960}, {"y", 540}});
        Step(0.1);
        Ok({{"op", "touch"}, {"phase", "ended"}, {"x", 960}, {"y", 540}});
        Step(0.5);
        ASSERT_EQ(Ok({{"op", "scene.current"}})["name"], "menu");
    }
    void Quit() {
        Ok({{"op", "app.quit"}});
        EXPECT_EQ(game_.Wait(), 0);
    }

private:
    ChildProcess game_;
};

const std::string kDaily = "/Canvas/DailyReward/";
const std::string kProfile = "/Canvas/UserProfile/Box/";

TEST(MetaGameEndToEnd, ANewPlayersTwoDaysOfRewardsAndAnAchievementSurviveARestart) {
    testkit::TempDir data;
    {
        Session s(data);
        s.ToMenu();
        s.Click("/Canvas/PrivacyPolicy/Box/Accept");
        ASSERT_EQ(s.Pending().size(), 1u) << "the start left a reminder";
        EXPECT_NEAR(s.Pending()[0]["inSeconds"].get<double>(), 16 * 3600, 5);

        // Day 1: 5000 coins, doubled by the video.
        s.Click("/Canvas/MainPanel/DailyRewardButton");
        s.Click(kDaily + "Box/Claim");
        EXPECT_EQ(s.Int("Coins"), 5000);
        s.Step(0.1);
        EXPECT_EQ(s.Text("/Canvas/CoinsBar/CoinsText"), "5000");
        EXPECT_EQ(s.Pending()[0]["title"], "Day 2: a new car");
        s.Step(1.1);
        s.Click(kDaily + "Popup/Box/Double");
        EXPECT_EQ(s.Ok({{"op", "statics"}})["watchvideo"], 8);
        s.Step(13); // the rewarded video plays to its end
        EXPECT_EQ(s.Int("Coins"), 10000);
        EXPECT_FALSE(s.Shown("/Canvas/DailyReward"));

        // The profile editor follows for a player without one.
        ASSERT_TRUE(s.Shown("/Canvas/UserProfile"));
        const json field = {{"path", kProfile + "Name"}, {"component", "InputField"}};
        s.Ok({{"op", "call"}, {"target", field}, {"method", "SetText"}, {"args", {"Ada"}}});
        s.Click(kProfile + "Country4");
        s.Click(kProfile + "Character/Next");
        s.Click(kProfile + "Accept");
        EXPECT_FALSE(s.Shown("/Canvas/UserProfile"));
        EXPECT_EQ(s.Int("UserProfiles"), 1);
        EXPECT_EQ(s.Int("CurrentCountry"), 4);
        EXPECT_EQ(s.Ok({{"op", "store.get"}, {"key", "CurrentName"}, {"type", "string"}})["value"], "Ada");

        // Nothing is due until a day has passed; then day 2 gives vehicle 6.
        s.Click("/Canvas/MainPanel/DailyRewardButton");
        s.Step(0.1);
        EXPECT_FALSE(s.Shown(kDaily + "Box/Claim"));
        const json before = s.Ok({{"op", "clock"}});
        const json after = s.Ok({{"op", "clock"}, {"advance", 24 * 3600}});
        EXPECT_EQ(after["now"].get<long long>() - before["now"].get<long long>(), 24 * 3600);
        s.Step(0.1);
        ASSERT_TRUE(s.Shown(kDaily + "Box/Claim"));
        s.Click(kDaily + "Box/Claim");
        EXPECT_EQ(s.Int("Vehicle6"), 1);
        EXPECT_EQ(s.Int("Coins"), 10000);
        ASSERT_EQ(s.Pending().size(), 1u);
        EXPECT_EQ(s.Pending()[0]["title"], "Day 3: 10000 coins");
        EXPECT_EQ(s.Pending()[0]["importance"], 4);
        s.Step(1.1);
        s.Click(kDaily + "Popup/Box/OK");

        // Vehicle 2 bought in the garage earned achievement 2; the panel pays it once.
        s.Ok({{"op", "store.set"}, {"key", "Achievement2Available"}, {"type", "int"}, {"value", 1}});
        s.Click("/Canvas/MainPanel/AchievementsButton");
        s.Step(0.1);
        EXPECT_TRUE(s.Shown("/Canvas/MainPanel/AchievementsButton/Mark"));
        s.Click("/Canvas/Achievements/Box/Row2/Claim");
        EXPECT_EQ(s.Int("Coins"), 12000);
        EXPECT_FALSE(s.Shown("/Canvas/MainPanel/AchievementsButton/Mark"));
        s.Quit();
    }

    // A new process starts its simulated calendar from the same date again, so the last claim now
    // lies in the future: it counts as a claim made now, and nothing is locked for good.
    Session s(data);
    s.ToMenu();
    EXPECT_EQ(s.Int("Coins"), 12000);
    EXPECT_EQ(s.Int("Vehicle6"), 1);
    EXPECT_EQ(s.Int("Achievement2Claimed"), 1);
    EXPECT_EQ(s.Text("/Canvas/CoinsBar/CoinsText"), "12000");
    ASSERT_EQ(s.Pending().size(), 1u) << "one reminder, kept across the restart";
    s.Click("/Canvas/MainPanel/DailyRewardButton");
    s.Step(0.1);
    EXPECT_FALSE(s.Shown(kDaily + "Box/Claim"));
    EXPECT_TRUE(s.Shown(kDaily + "Box/Countdown")) << "due again a day from now";
    s.Ok({{"op", "clock"}, {"advance", 24 * 3600}});
    s.Step(0.1);
    s.Click(kDaily + "Box/Claim");
    EXPECT_EQ(s.Int("Coins"), 22000) << "day 3 after the restart";
    s.Quit();
}

} // namespace
} // namespace apptest
