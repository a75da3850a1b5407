// The headless game allocates nothing on the heap in a steady frame: a career level and a race
// against computer cars (which knock bottles over and take nitro on their way) driven along their
// routes, counted over 30 s of play after the run has settled.
#include "CountingAllocator.h"

#include "app/CommandLine.h"
#include "app/Game.h"
#include "app/Hooks.h"
#include "app/Play.h"
#include "app/autopilot/Autopilot.h"
#include "app/autopilot/LevelRun.h"
#include "engine/core/Engine.h"
#include "state/GameTypes.h"
#include "track/DriverControls.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>

namespace frame_budget {
namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kSettleFrames = 600;    // 10 s of driving first: caches and lists reach their size
constexpr int kCountedFrames = 1800;  // then 30 s counted
constexpr float kSlow = 6;            // m/s the car is held under

struct Case {
    const char* what;
    app::PlaySpec play;
};

TEST(SteadyFrames, AllocateNothingWhileALevelIsDriven) {
    const Case cases[] = {
        {"career level", {state::kCareer, 0, 0, 0}},
        {"race", {state::kRace, 4, 0, 0}},
    };
    for (const Case& c : cases) {
        app::Options options;
        options.headless = true;
        options.frameTime = kFrame;
        options.demo = true; // an in-memory store
        options.logLevel = "error";
        app::Game game(options);
        game.Boot();
        engine::Engine& engine = game.engine();
        app::StartPlay(engine, game.store(), c.play);
        ASSERT_TRUE(app::Hooks().levelRun) << c.what;
        std::unique_ptr<app::LevelRun> run = app::Hooks().levelRun(engine);
        ASSERT_TRUE(run) << c.what;
        auto& controls = engine.GetService<track::DriverControls>();
        std::optional<app::Autopilot> pilot;
        auto frame = [&] {
            if (run->phase() == app::RunPhase::Preparing) run->PressContinue();
            if (run->phase() == app::RunPhase::Driving)
                if (const auto vehicle = run->vehicle()) {
                    if (!pilot) pilot.emplace(run->route());
                    app::DriveCommand command = pilot->Drive(*vehicle, static_cast<float>(kFrame));
                    // Slow enough that the whole window is driving: the finish is not reached.
                    if (vehicle->speed > kSlow) {
                        command.throttle = 0;
                        command.nitro = false;
                    }
                    app::Press(command, controls);
                }
            game.Step();
        };
        for (int i = 0; i < 3000 && !pilot; ++i)
            frame();
        ASSERT_TRUE(pilot) << c.what << ": never ready to drive";
        for (int i = 0; i < kSettleFrames; ++i)
            frame();

        StartCounting();
        for (int i = 0; i < kCountedFrames; ++i)
            frame();
        const AllocationLog counted = StopCounting();

        ASSERT_EQ(run->phase(), app::RunPhase::Driving) << c.what << ": the run ended inside the window";
        std::string sizes;
        for (long long i = 0; i < std::min<long long>(counted.count, 8); ++i)
            sizes += " " + std::to_string(counted.firstSizes[i]);
        EXPECT_EQ(counted.count, 0) << c.what << ": allocations of" << sizes << " bytes";
    }
}

} // namespace
} // namespace frame_budget
