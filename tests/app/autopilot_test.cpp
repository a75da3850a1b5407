// The autopilot on a simple car: a kinematic bicycle with the pedal and steering response of a
// small road car, so steering, speed planning and recovery are tested without physics; then on
// real levels of the game, with the real car, through the player's controls.
#include "app/Demo.h"
#include "app/Game.h"
#include "app/autopilot/Autopilot.h"
#include "app/replay/StateHash.h"
#include "engine/store/SettingsStore.h"
#include "state/GameTypes.h"
#include "state/GlobalConstant.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using engine::Vec3;

struct Car {
    Vec3 position{0, 0, 0};
    float yaw = 0; // radians, 0 = +Z
    float speed = 0;
    bool blocked = false; // a wall ahead: it cannot move forward

    Vec3 forward() const { return {std::sin(yaw), 0, std::cos(yaw)}; }
    app::VehicleState state() const { return {position, forward(), speed}; }

    void Step(const app::DriveCommand& c, float dt) {
        float accel = 9 * c.throttle + (c.nitro ? 6 : 0) - 0.008f * speed * std::fabs(speed);
        if (c.brake > 0) accel -= speed > 0.1f ? 14 * c.brake : 5 * c.brake; // brake, or reverse when stopped
        speed += accel * dt;
        if (blocked && speed > 0) speed = 0;
        speed = std::clamp(speed, -8.0f, 45.0f);
        yaw += speed * std::tan(c.steer * 0.6f) / 2.6f * dt;
        position += forward() * speed * dt;
    }
};

struct Trip {
    std::vector<std::size_t> passedAt; // frame at which each waypoint was passed
    int frames = 0;
    bool finished = false;
    int nitroFrames = 0;
};

Trip DriveRoute(const app::Route& route, Car car, int maxFrames) {
    app::Autopilot pilot(route);
    Trip d;
    const float dt = 1.0f / 60;
    for (; d.frames < maxFrames && !pilot.done(); ++d.frames) {
        const auto command = pilot.Drive(car.state(), dt);
        if (command.nitro) ++d.nitroFrames;
        car.Step(command, dt);
        while (d.passedAt.size() < pilot.next())
            d.passedAt.push_back(static_cast<std::size_t>(d.frames));
    }
    d.finished = pilot.done();
    return d;
}

TEST(Autopilot, DrivesRoutesWithTurnsThroughEveryWaypointInOrder) {
    const struct {
        const char* name;
        app::Route route;
        int seconds;
    } routes[] = {
        {"straight", {{{0, 0, 100}, 4}, {{0, 0, 300}, 4}}, 20},
        {"right angle", {{{0, 0, 60}, 4}, {{60, 0, 60}, 4}, {{60, 0, 0}, 4}}, 30},
        {"zigzag", {{{10, 0, 40}, 4}, {{-10, 0, 80}, 4}, {{10, 0, 120}, 4}, {{-10, 0, 160}, 4}}, 30},
        {"behind the start", {{{0, 0, -40}, 4}, {{30, 0, -40}, 4}}, 30},
        {"hairpin", {{{0, 0, 80}, 5}, {{14, 0, 80}, 5}, {{14, 0, 0}, 5}}, 40},
    };
    for (const auto& r : routes) {
        const Trip d = DriveRoute(r.route, Car{}, r.seconds * 60);
        EXPECT_TRUE(d.finished) << r.name << ": reached " << d.passedAt.size() << " of " << r.route.size();
    }
}

TEST(Autopilot, SlowsForTurnsAndHoldsTheSpeedsTheLineAsksFor) {
    // A long straight into a right angle: it must arrive slow enough to make the turn's gate.
    app::Route route{{{0, 0, 250}, 3}, {{40, 0, 250}, 3}};
    Car car;
    app::Autopilot pilot(route);
    float fastest = 0, atCorner = 0;
    for (int f = 0; f < 60 * 40 && !pilot.done(); ++f) {
        const auto c = pilot.Drive(car.state(), 1.0f / 60);
        car.Step(c, 1.0f / 60);
        fastest = std::max(fastest, car.speed);
        if (pilot.next() == 0 && car.position.z > 240) atCorner = std::max(atCorner, car.speed);
    }
    EXPECT_TRUE(pilot.done());
    EXPECT_GT(fastest, 25.0f) << "it runs fast on the straight";
    EXPECT_LT(atCorner, 0.6f * fastest) << "and brakes before the turn";

    // A jump asks for at least its speed: the line's own speed rules over the corner plan.
    app::Route jump{{{0, 0, 150}, 4, 35}, {{0, 0, 160}, 4, 35}, {{0, 0, 300}, 4}};
    car = Car{};
    app::Autopilot jumper(jump);
    while (jumper.next() < 1)
        car.Step(jumper.Drive(car.state(), 1.0f / 60), 1.0f / 60);
    EXPECT_GT(car.speed, 30.0f);
}

TEST(Autopilot, UsesNitroOnlyOnLongStraightsAndBacksOffWhenStuck) {
    EXPECT_GT(DriveRoute({{{0, 0, 600}, 4}}, Car{}, 60 * 30).nitroFrames, 0);
    EXPECT_EQ(DriveRoute({{{10, 0, 30}, 4}, {{-10, 0, 60}, 4}, {{10, 0, 90}, 4}}, Car{}, 60 * 30).nitroFrames,
              0);

    Car stuck;
    stuck.blocked = true;
    app::Autopilot pilot({{{0, 0, 50}, 4}});
    bool reversed = false;
    for (int f = 0; f < 60 * 4; ++f) {
        const auto c = pilot.Drive(stuck.state(), 1.0f / 60);
        stuck.Step(c, 1.0f / 60);
        reversed = reversed || stuck.speed < -0.5f;
    }
    EXPECT_TRUE(reversed) << "held against a wall it reverses out";
}

TEST(Autopilot, AfterARespawnItTakesUpTheLineFromTheNearestLeg) {
    // Five points up the z axis; on the way to the fourth the car is put somewhere else.
    const app::Route route{
        {{0, 0, 40}, 4}, {{0, 0, 80}, 4}, {{0, 0, 120}, 4}, {{0, 0, 160}, 4}, {{0, 0, 200}, 4}};
    const struct {
        const char* name;
        Vec3 at;
        std::size_t next; // the waypoint it drives to from there
    } respawns[] = {
        {"back to a save point before the second", {0, 0, 50}, 1},
        {"back to the start", {0, 0, 2}, 0},
        {"on ahead, beside the last leg", {3, 0, 185}, 4},
    };
    for (const auto& r : respawns) {
        app::Autopilot pilot(route);
        Car car;
        std::vector<std::size_t> order;
        for (int f = 0; f < 60 * 60 && !pilot.done(); ++f) {
            if (pilot.next() == 3 && car.position.z > 135 && order.empty()) {
                car.position = r.at;
                car.speed = 0;
                car.yaw = 0;
                pilot.Drive(car.state(), 1.0f / 60);
                order.push_back(pilot.next());
            }
            const std::size_t before = pilot.next();
            car.Step(pilot.Drive(car.state(), 1.0f / 60), 1.0f / 60);
            if (!order.empty() && pilot.next() != before) order.push_back(pilot.next());
        }
        ASSERT_FALSE(order.empty()) << r.name;
        EXPECT_EQ(order.front(), r.next) << r.name;
        for (std::size_t i = 1; i < order.size(); ++i)
            EXPECT_EQ(order[i], order[i - 1] + 1) << r.name << ": in order";
        EXPECT_TRUE(pilot.done()) << r.name;
    }
}

TEST(Autopilot, SameStatesGiveTheSameDrive) {
    const app::Route route{{{20, 0, 50}, 4}, {{-30, 0, 120}, 4}, {{0, 0, 200}, 4}};
    const Trip a = DriveRoute(route, Car{}, 60 * 40), b = DriveRoute(route, Car{}, 60 * 40);
    EXPECT_EQ(a.passedAt, b.passedAt);
    EXPECT_EQ(a.frames, b.frames);
}

// The real game: levels with slaloms between hurdles, jumps and save points, driven by the
// autopilot through the same controls a player presses.
class AutopilotOnLevels : public ::testing::Test {
protected:
    // Each test starts as a new process does: game-wide state carries over between levels.
    AutopilotOnLevels() { state::GlobalConstant::ResetToInitial(); }
    ~AutopilotOnLevels() override { state::GlobalConstant::ResetToInitial(); }
    static app::Options DemoOptions() {
        app::Options o;
        o.headless = true;
        o.demo = true; // progress in memory only, nothing written to a data folder
        o.logLevel = "error";
        return o;
    }
    static constexpr long long kFrameCap = 60 * 200;
};

TEST_F(AutopilotOnLevels, FinishesCareerLevelsInEveryEnvironment) {
    app::Game game(DemoOptions());
    ASSERT_EQ(app::DemoUnavailableReason(game.engine()), "");
    const app::PlaySpec levels[] = {
        {state::kCareer, 0, 0, {}},  // the first: a straight road
        {state::kCareer, 1, 10, {}}, // a slalom between hurdles
        {state::kCareer, 2, 13, {}}, // a jump that lands in a slalom
        {state::kCareer, 3, 31, {}}, // a long one with save points
    };
    for (const app::PlaySpec& spec : levels) {
        const app::LevelOutcome outcome =
            app::PlayLevel(game.engine(), game.store(), 1.0 / 60, spec, kFrameCap);
        EXPECT_EQ(outcome.result, "won") << app::SummaryLine(spec, outcome);
        EXPECT_GT(outcome.seconds, 0) << app::SummaryLine(spec, outcome);
    }
}

// The character chain: every character is walked to its vehicle and driven; the chain is won.
TEST_F(AutopilotOnLevels, WalksEachCharacterOfTheChainToItsVehicleAndDrivesItToAWin) {
    app::Game game(DemoOptions());
    const app::PlaySpec spec{state::kGtaMegaRamp, 17, 0, {}};
    const app::LevelOutcome outcome = app::PlayLevel(game.engine(), game.store(), 1.0 / 60, spec, kFrameCap);
    EXPECT_EQ(outcome.result, "won") << app::SummaryLine(spec, outcome);
    EXPECT_GE(state::GlobalConstant::SuperheroCharters, 5) << "the chain ran through its characters";
    EXPECT_GE(state::GlobalConstant::Endingpointcount, 1);
}

// The stick a walking player holds: straight at the goal, relative to where the camera looks.
TEST(Autopilot, WalksStraightAtTheGoalRelativeToTheCamera) {
    struct Case {
        float viewYaw;
        engine::Vec3 goal; // from a walker at the origin
        float steer, throttle, brake;
    };
    const Case cases[] = {
        {0, {0, 0, 5}, 0, 1, 0},    {0, {5, 0, 0}, 1, 0, 0},   {0, {0, 0, -5}, 0, 0, 1},
        {90, {5, 0, 0}, 0, 1, 0},   {90, {0, 0, 5}, -1, 0, 0}, {0, {3, 0, 3}, 0.7071f, 0.7071f, 0},
        {0, {0.1f, 0, 0}, 0, 0, 0}, // there: let go
    };
    for (const Case& c : cases) {
        const app::DriveCommand command = app::WalkTowards({{0, 0, 0}, c.viewYaw, c.goal});
        EXPECT_NEAR(command.steer, c.steer, 1e-4) << c.viewYaw;
        EXPECT_NEAR(command.throttle, c.throttle, 1e-4) << c.viewYaw;
        EXPECT_NEAR(command.brake, c.brake, 1e-4) << c.viewYaw;
    }
}

// The headless game is deterministic: with the same seed and fixed frame time, a level of every
// game type played twice by the autopilot leaves every rigid body and every game-wide static in
// the same state (the recordings' state hash), the same stored progress and the same summary.
// Free drive has no finish: its runs stop at the frame cap.
TEST_F(AutopilotOnLevels, EveryGameTypePlaysTheSameWayEveryTime) {
    for (int type = state::kCareer; type <= state::kMonsterTruck; ++type) {
        const app::PlaySpec spec{type, app::SubmodesOf(type).first, type == state::kCareer ? 13 : 0, {}};
        SCOPED_TRACE("game type " + std::to_string(type));
        struct Run {
            std::string summary;
            std::uint64_t hash = 0;
            engine::SettingsStore::Snapshot store;
        } runs[2];
        for (Run& run : runs) {
            state::GlobalConstant::ResetToInitial();
            app::Game game(DemoOptions());
            run.summary =
                app::SummaryLine(spec, app::PlayLevel(game.engine(), game.store(), 1.0 / 60, spec, kFrameCap));
            run.hash = app::replay::HashState(game.engine());
            run.store = game.store().Dump();
        }
        EXPECT_EQ(runs[0].hash, runs[1].hash) << runs[0].summary;
        EXPECT_EQ(runs[0].summary, runs[1].summary);
        EXPECT_EQ(runs[0].store.ints, runs[1].store.ints);
        EXPECT_EQ(runs[0].store.floats, runs[1].store.floats);
        EXPECT_EQ(runs[0].store.strings, runs[1].store.strings);
        EXPECT_EQ(runs[0].summary.find("result=error"), std::string::npos) << runs[0].summary;
        if (type == state::kCareer) {
            EXPECT_NE(runs[0].summary.find("result=won"), std::string::npos) << runs[0].summary;
        }
    }
}

} // namespace
