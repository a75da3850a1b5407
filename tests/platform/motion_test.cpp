#include "testkit/EngineFixture.h"

#include "engine/core/Time.h"
#include "platform/motion/PathFollower.h"
#include "platform/motion/Tweens.h"

#include <glm/gtc/epsilon.hpp>

namespace {

class MotionTest : public testkit::EngineTest {};

TEST_F(MotionTest, SequenceRunsIntervalThenTweenThenCallbackInGameTime) {
    auto& coin = engine->Create("Coin");
    int completed = 0;
    auto move = platform::tweens::Move(coin.transform(), {10, 0, 0}, 1.0f);
    move->SetEase(platform::Ease::InSine).OnComplete([&] { ++completed; });
    platform::tweens::NewSequence()->PrependInterval(0.5f).Append(move).AppendCallback(
        [&] { completed += 10; });

    StepSeconds(0.5);
    EXPECT_NEAR(coin.transform().position().x, 0.0f, 1e-3f) << "the interval holds the tween";
    StepSeconds(0.5);
    EXPECT_GT(coin.transform().position().x, 0.0f);
    EXPECT_LT(coin.transform().position().x, 5.0f) << "ease-in is slow at first";
    engine::Time::SetTimeScale(0);
    const float frozen = coin.transform().position().x;
    StepSeconds(2);
    EXPECT_FLOAT_EQ(coin.transform().position().x, frozen) << "tweens use game time";
    engine::Time::SetTimeScale(1);
    StepSeconds(0.6);
    EXPECT_FLOAT_EQ(coin.transform().position().x, 10.0f);
    EXPECT_EQ(completed, 11);
    EXPECT_EQ(platform::tweens::ActiveCount(), 0u);
}

TEST_F(MotionTest, TweenOfDestroyedObjectEndsWithoutCallback) {
    auto& coin = engine->Create("Coin");
    bool called = false;
    platform::tweens::Scale(coin.transform(), {2, 2, 2}, 1.0f)->OnComplete([&] { called = true; });
    Step();
    engine->Destroy(coin);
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
    StepSeconds(1);
    EXPECT_NEAR(car.transform().position().x, 5.0f, 0.2f) << "went round the corner";
    EXPECT_NEAR(car.transform().eulerAngles().y, 90.0f, 1.0f) << "faces along the second leg";
    StepSeconds(2);
    EXPECT_TRUE(follower->finished());
    EXPECT_TRUE(glm::all(glm::epsilonEqual(car.transform().position(), engine::Vec3{10, 0, 10}, 1e-3f)));
    EXPECT_NEAR(follower->distanceTravelled(), 20.0f, 1e-3f);
}

} // namespace
