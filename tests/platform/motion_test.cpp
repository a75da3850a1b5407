/*
 * Steps the engine frame by frame and checks where tweens and path followers have put an object,
 * how they end and when tween callbacks run. Tweens are started from code and counted globally, so
 * both tween tests finish by expecting no active ones; followers come from scene text and are
 * fetched by object name. Without a mode a follower moves its object itself. In guide mode the
 * test places the car, steps one frame and reads back progress and a suggested speed.
 */
#include "testkit/EngineFixture.h"

#include "engine/core/Time.h"
#include "platform/motion/PathFollower.h"
#include "platform/motion/Tweens.h"

#include <glm/gtc/constants.hpp>
#include <glm/gtc/epsilon.hpp>

#include <cmath>
#include <string>

namespace {

class MotionTest : public testkit::EngineTest {};

TEST_F(MotionTest, SequenceRunsIntervalThenTweenThenCallbackInGameTime) {
    auto& coin = engine->Create("Coin");
    int completed = 0;
    auto move = platform::tweens::Move(coin.transform(), {10, 0, 0}, 1.0f);
    move->SetEase(platform::Ease::InSine).OnComplete([&] { ++completed; });
    // The timeline is 0.5 s of waiting, 1 s of moving, then the callback: 1.5 s in all.
    platform::tweens::NewSequence()->PrependInterval(0.5f).Append(move).AppendCallback(
        [&] { completed += 10; });

    StepSeconds(0.5);
    EXPECT_NEAR(coin.transform().position().x, 0.0f, 1e-3f) << "the interval holds the tween";
    // Half way through the tween, a sine ease-in gives 10 * (1 - cos 45°), about 2.9, where a
    // linear move would be at 5.
    StepSeconds(0.5);
    EXPECT_GT(coin.transform().position().x, 0.0f);
    EXPECT_LT(coin.transform().position().x, 5.0f) << "ease-in is slow at first";
    engine::Time::SetTimeScale(0);
    const float frozen = coin.transform().position().x;
    StepSeconds(2);
    EXPECT_FLOAT_EQ(coin.transform().position().x, frozen) << "tweens use game time";
    engine::Time::SetTimeScale(1);
    // The freeze left game time at 1.0 s, so 0.6 s more passes the end at 1.5 s.
    StepSeconds(0.6);
    EXPECT_FLOAT_EQ(coin.transform().position().x, 10.0f);
    // 1 from the tween's own completion plus 10 from the sequence's callback: each ran exactly
    // once.
    EXPECT_EQ(completed, 11);
    EXPECT_EQ(platform::tweens::ActiveCount(), 0u);
}

TEST_F(MotionTest, TweenOfDestroyedObjectEndsWithoutCallback) {
    auto& coin = engine->Create("Coin");
    bool called = false;
    platform::tweens::Scale(coin.transform(), {2, 2, 2}, 1.0f)->OnComplete([&] { called = true; });
    Step();
    engine->Destroy(coin);
    // Longer than the tween's 1 s, so a completion callback still alive would have fired by now.
    StepSeconds(2);
    EXPECT_FALSE(called);
    EXPECT_EQ(platform::tweens::ActiveCount(), 0u);
}

TEST_F(MotionTest, PathFollowerMovesAtSpeedPausesResumesAndFaces) {
    LoadSceneText(R"({"objects": [
        {"name": "Path", "children": [
            {"name": "P0", "transform": {"position": [0, 0, 0]}},
            {"name": "P1", "transform": {"position": [0, 0, 10]}},
            {"name": "P2", "transform": {"position": [10, 0, 10]}}]},
        {"name": "Car", "components": [{"type": "PathFollower", "path": "Path", "speed": 5, "turnSpeed": 100000}]}]})");
    auto& car = Find("Car");
    auto* follower = car.GetComponent<platform::PathFollower>();
    StepSeconds(1);
    EXPECT_NEAR(car.transform().position().z, 5.0f, 0.1f);
    follower->Pause();
    StepSeconds(1);
    EXPECT_NEAR(car.transform().position().z, 5.0f, 0.1f);
    follower->Resume();
    follower->SetSpeed(10);
    // 5 units are done and 1 s at speed 10 makes 15, which is 5 past the corner at 10.
    StepSeconds(1);
    EXPECT_NEAR(car.transform().position().x, 5.0f, 0.2f) << "went round the corner";
    EXPECT_NEAR(car.transform().eulerAngles().y, 90.0f, 1.0f) << "faces along the second leg";
    // Only 5 units are left, so 2 s at speed 10 would overshoot; the follower stops at the last
    // point and the distance stays at the path's 20.
    StepSeconds(2);
    EXPECT_TRUE(follower->finished());
    EXPECT_TRUE(glm::all(glm::epsilonEqual(car.transform().position(), engine::Vec3{10, 0, 10}, 1e-3f)));
    EXPECT_NEAR(follower->distanceTravelled(), 20.0f, 1e-3f);
}

// A hairpin: 100 m north, a half circle of 10 m radius, 100 m back south 20 m further east.
std::string HairpinScene() {
    std::string points = R"({"name": "W", "transform": {"position": [0, 0, 0]}},
                            {"name": "W", "transform": {"position": [0, 0, 100]}})";
    // Angles run from 170 down to 10 degrees. The half circle's ends at 180 and 0 are left out
    // because they are already the ends of the straight legs. For a = 9 the point is (10, 0, 110).
    for (int a = 1; a < 18; ++a) {
        const float t = glm::radians(180.0f - 10.0f * static_cast<float>(a));
        points += R"(,{"name": "W", "transform": {"position": [)" + std::to_string(10 + 10 * std::cos(t)) +
                  ", 0, " + std::to_string(100 + 10 * std::sin(t)) + "]}}";
    }
    points += R"(,{"name": "W", "transform": {"position": [20, 0, 100]}},
                 {"name": "W", "transform": {"position": [20, 0, 0]}})";
    return R"({"objects": [{"name": "Path", "children": [)" + points + R"(]},
        {"name": "Car", "components": [{"type": "PathFollower", "path": "Path", "speed": 20, "mode": 1,
                                         "lookAhead": 12, "cornerGrip": 7, "braking": 6}]}]})";
}

TEST_F(MotionTest, GuideModeTracksItsObjectAndSlowsItBeforeBends) {
    LoadSceneText(HairpinScene());
    auto& car = Find("Car");
    auto& guide = *car.GetComponent<platform::PathFollower>();
    auto at = [&](engine::Vec3 p) {
        car.transform().SetPosition(p);
        Step();
    };
    at({0.5f, 0, 40});
    EXPECT_NEAR(guide.progress(), 40.0f, 0.1f);
    EXPECT_NEAR(guide.offPath(), 0.5f, 0.01f);
    EXPECT_EQ(car.transform().position(), engine::Vec3(0.5f, 0, 40)) << "guiding moves nothing";
    EXPECT_NEAR(guide.guidePoint().z, 52.0f, 0.1f) << "heads lookAhead metres on";
    // The bend is 60 m off, while slowing from 20 to sqrt(70) at 6 takes (400 - 70) / 12, about
    // 27.5 m.
    EXPECT_FLOAT_EQ(guide.guideSpeed(), 20.0f) << "no bend within braking distance";
    // With 8 m left to the bend, braking at 6 allows sqrt(70 + 2 * 6 * 8), about 12.9, which lies
    // between the two bounds.
    at({0, 0, 92});
    const float beforeBend = guide.guideSpeed();
    EXPECT_LT(beforeBend, 15.0f) << "brakes for the hairpin";
    EXPECT_GT(beforeBend, std::sqrt(7.0f * 10.0f)) << "but not below the bend's own speed yet";

    at({19, 0, 60}); // across to the way back: too far along the path to be taken for it
    // The near point on the way back is about 100 + 31.4 + 40 = 171 m along, so a value under 140
    // shows the jump was not followed.
    EXPECT_LT(guide.progress(), 140.0f);
    for (float z = 95; z < 100; z += 2)
        at({0, 0, z}); // back on track, round the bend
    for (int a = 0; a <= 18; ++a) {
        const float t = glm::radians(180.0f - 10.0f * static_cast<float>(a));
        at({10 + 10 * std::cos(t), 0, 100 + 10 * std::sin(t)});
    }
    for (float z = 95; z >= 40; z -= 5)
        at({20, 0, z});
    // The path's 18 chords are together only about 0.04 m shorter than the true half circle, well
    // inside the tolerance.
    EXPECT_NEAR(guide.progress(), 100.0f + 10.0f * glm::pi<float>() + 60.0f, 1.0f)
        << "and on down the way back";

    guide.Pause();
    EXPECT_EQ(guide.guideSpeed(), 0.0f);
    EXPECT_GT(guide.bendLimit(), 20.0f) << "paused, the bends still say how fast it may go";
    guide.Resume();
    guide.SetSpeed(12);
    EXPECT_FLOAT_EQ(guide.guideSpeed(), 12.0f);
    guide.enabled = false;
    EXPECT_EQ(guide.guideSpeed(), 0.0f) << "it starts when enabled";
    guide.enabled = true;
    // Being 0.2 m short of the last point already counts as finished.
    at({20, 0, 0.2f});
    EXPECT_TRUE(guide.finished());
    EXPECT_EQ(guide.guideSpeed(), 0.0f);
}

} // namespace
