// Frame cost of a career level run while the player drives it at full throttle: the whole game
// frame (input, every component's updates, the vehicle input and aids, nitro, the follow camera,
// triggers and the physics step) against plain Bullet stepping the same world alone. Frames are
// one fixed step long (50 per second), so both sides step the physics once per iteration; the
// ratio of the two medians is printed at the end, with the heap allocations per frame.
#include "app/CommandLine.h"
#include "app/Game.h"
#include "app/Play.h"
#include "engine/core/Engine.h"
#include "gameplay/LevelRoute.h"
#include "physics/PhysicsWorld.h"
#include "physics/Rigidbody.h"
#include "physics/VehicleController.h"
#include "track/DriverControls.h"
#include "track/PlayerVehicle.h"

#include "CountingNew.h"

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <new>
#include <string>

namespace {

using Control = track::DriverControls::Control;

constexpr double kFrame = 0.02; // one fixed step per frame
// Frames timed per repetition: 3 s at full throttle, well short of the finish, and short enough
// that the plain Bullet side, which holds the last steering, is still on the road.
constexpr int kMeasured = 150;
constexpr int kWarmUp = 100; // frames at full throttle, after the start lights, before the timing

app::Game& TheGame() {
    static std::unique_ptr<app::Game> game = [] {
        app::Options options;
        options.headless = true;
        options.frameTime = kFrame;
        options.demo = true; // an in-memory store: the bench leaves saved progress alone
        options.logLevel = "error";
        auto g = std::make_unique<app::Game>(options);
        g->Boot();
        return g;
    }();
    return *game;
}

// Full throttle, steering toward the level's route 25 m ahead so the car stays on the road.
class Driver {
public:
    explicit Driver(engine::Engine& engine) : engine_(engine) {
        if (const auto* route = engine.FindObjectOfType<gameplay::LevelRoute>()) points_ = route->points;
    }
    void Drive(const physics::VehicleController& car) {
        auto& controls = engine_.GetService<track::DriverControls>();
        controls.Set(Control::Throttle, 1);
        if (points_.empty()) return;
        const engine::Vec3 p = car.transform().position();
        auto far = [&](std::size_t i) {
            const engine::Vec3 d = points_[i] - p;
            return std::hypot(d.x, d.z) >= 25;
        };
        while (next_ + 1 < points_.size() && !far(next_))
            ++next_;
        const engine::Vec3 d = points_[next_] - p;
        const float wanted = std::atan2(d.x, d.z) * 57.29578f;
        const float error = std::remainder(wanted - car.transform().eulerAngles().y, 360.0f);
        controls.Set(Control::Steer, std::clamp(error / 30.0f, -1.0f, 1.0f));
    }

private:
    engine::Engine& engine_;
    std::vector<engine::Vec3> points_;
    std::size_t next_ = 0;
};

// A fresh run of the first career level, driven until the car is at speed. nullptr when the
// level never hands a vehicle to the player.
physics::VehicleController* StartDriving(benchmark::State& state, std::unique_ptr<Driver>& driver) {
    app::Game& game = TheGame();
    engine::Engine& engine = game.engine();
    engine.GetService<track::DriverControls>().ReleaseAll();
    app::StartPlay(engine, game.store(), {0, 0, 0, 0});
    physics::VehicleController* car = nullptr;
    for (int i = 0; i < 3000 && !car; ++i) {
        game.Step();
        car = track::PlayerVehicle(engine);
        if (car && car->rigidbody().isKinematic) car = nullptr;
    }
    if (!car) {
        state.SkipWithError("the career level never handed a vehicle to the player");
        return nullptr;
    }
    driver = std::make_unique<Driver>(engine);
    // The car is handed over before the start lights are out; the throttle reaches it after.
    for (int i = 0; i < 3000 && !(car->throttleInput > 0); ++i) {
        driver->Drive(*car);
        game.Step();
    }
    if (!(car->throttleInput > 0)) {
        state.SkipWithError("the throttle never reached the player's car");
        return nullptr;
    }
    for (int i = 0; i < kWarmUp; ++i) {
        driver->Drive(*car);
        game.Step();
    }
    return car;
}

void Report(benchmark::State& state, long long allocationsBefore, float speed) {
    const auto frames = static_cast<double>(state.iterations());
    state.counters["allocs/frame"] =
        static_cast<double>(bench::allocations.load() - allocationsBefore) / frames;
    state.counters["speed m/s"] = speed;
}

void BM_LevelRunFrame(benchmark::State& state) {
    std::unique_ptr<Driver> driver;
    physics::VehicleController* car = StartDriving(state, driver);
    if (!car) return;
    app::Game& game = TheGame();
    const long long before = bench::allocations.load();
    for (auto _ : state) {
        driver->Drive(*car);
        game.Step();
    }
    Report(state, before, car->m_speed);
}
BENCHMARK(BM_LevelRunFrame)->Unit(benchmark::kMicrosecond)->Iterations(kMeasured)->Repetitions(9);

// The same world in plain Bullet: the level's bodies, the car's ray-cast vehicle with the drive
// and steering the game last gave it, stepped on their own.
void BM_PlainBulletStep(benchmark::State& state) {
    std::unique_ptr<Driver> driver;
    physics::VehicleController* car = StartDriving(state, driver);
    if (!car) return;
    btDiscreteDynamicsWorld& world = physics::PhysicsWorld::Current().bullet();
    const long long before = bench::allocations.load();
    for (auto _ : state)
        world.stepSimulation(static_cast<btScalar>(kFrame), 0, static_cast<btScalar>(kFrame));
    Report(state, before, glm::length(car->rigidbody().velocity()));
}
BENCHMARK(BM_PlainBulletStep)->Unit(benchmark::kMicrosecond)->Iterations(kMeasured)->Repetitions(9);

// Prints the ratio of the two medians after the usual table.
class RatioReporter final : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                medians_[run.run_name.function_name] = run.GetAdjustedRealTime();
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        const auto frame = medians_.find("BM_LevelRunFrame"), plain = medians_.find("BM_PlainBulletStep");
        if (frame != medians_.end() && plain != medians_.end() && plain->second > 0)
            std::printf("level run frame %.2f us, plain Bullet step %.2f us: %.2fx\n", frame->second,
                        plain->second, frame->second / plain->second);
    }

private:
    std::map<std::string, double> medians_;
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
