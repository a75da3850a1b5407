// The autopilot on a simple car: a kinematic bicycle with the pedal and steering response of a
// small road car, so steering, speed planning and recovery are tested without physics.
#include "app/autopilot/Autopilot.h"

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
        while (d.passedAt.size() < pilot.next()) d.passedAt.push_back(static_cast<std::size_t>(d.frames));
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
    while (jumper.next() < 1) car.Step(jumper.Drive(car.state(), 1.0f / 60), 1.0f / 60);
    EXPECT_GT(car.speed, 30.0f);
}

TEST(Autopilot, UsesNitroOnlyOnLongStraightsAndBacksOffWhenStuck) {
    EXPECT_GT(DriveRoute({{{0, 0, 600}, 4}}, Car{}, 60 * 30).nitroFrames, 0);
    EXPECT_EQ(DriveRoute({{{10, 0, 30}, 4}, {{-10, 0, 60}, 4}, {{10, 0, 90}, 4}}, Car{}, 60 * 30).nitroFrames, 0);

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

TEST(Autopilot, SameStatesGiveTheSameDrive) {
    const app::Route route{{{20, 0, 50}, 4}, {{-30, 0, 120}, 4}, {{0, 0, 200}, 4}};
    const Trip a = DriveRoute(route, Car{}, 60 * 40), b = DriveRoute(route, Car{}, 60 * 40);
    EXPECT_EQ(a.passedAt, b.passedAt);
    EXPECT_EQ(a.frames, b.frames);
}

} // namespace
