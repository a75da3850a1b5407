// Frame cost of a career level run while the player drives it at full throttle: the whole game
// frame (input, every component's updates, the vehicle input and aids, nitro, the follow camera,
// triggers and the physics step) against Bullet alone stepping the same world. The baseline is a
// copy of the level's world built in plain Bullet, as a program written on Bullet directly would
// have it: static solids as static rigid bodies, trigger volumes as sensors, the same bodies,
// shapes, poses and velocities, and the car on Bullet's own btRaycastVehicle with its default
// ray caster (btDefaultVehicleRaycaster, whose rays walk the whole broadphase), holding the drive
// and steering the game last gave it. Frames are one fixed step long (50 per second), so both
// sides step the physics once per iteration; the ratio of the two medians is printed at the end,
// with the heap allocations per frame. Under callgrind, --toggle-collect='*TimedFrame*' and
// '*TimedPlainStep*' count the instructions of the timed loops alone.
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

#include <BulletDynamics/Vehicle/btRaycastVehicle.h>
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
#include <vector>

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

// One timed frame of the level run; kept out of line so a profiler can count it alone.
[[gnu::noinline]] void TimedFrame(app::Game& game, Driver& driver, const physics::VehicleController& car) {
    driver.Drive(car);
    game.Step();
}

void BM_LevelRunFrame(benchmark::State& state) {
    std::unique_ptr<Driver> driver;
    physics::VehicleController* car = StartDriving(state, driver);
    if (!car) return;
    app::Game& game = TheGame();
    const long long before = bench::allocations.load();
    for (auto _ : state)
        TimedFrame(game, *driver, *car);
    Report(state, before, car->m_speed);
}
BENCHMARK(BM_LevelRunFrame)->Unit(benchmark::kMicrosecond)->Iterations(kMeasured)->Repetitions(9);

// The level's world rebuilt in plain Bullet with Bullet's default parts. Shapes are shared with
// the game's world, which outlives this one and is not stepped meanwhile.
class PlainWorld {
public:
    PlainWorld(const btDiscreteDynamicsWorld& level, const btRaycastVehicle& car) {
        world_.setGravity(level.getGravity());
        // Static bounds never change here, so Bullet need not recompute them every step.
        world_.setForceUpdateAllAabbs(false);
        const btCollisionObjectArray& objects = level.getCollisionObjectArray();
        for (int i = 0; i < objects.size(); ++i) {
            const btCollisionObject* object = objects[i];
            btCollisionObject* copy = Copy(*object);
            if (object == car.getRigidBody()) chassis_ = btRigidBody::upcast(copy);
        }
        raycaster_ = std::make_unique<btDefaultVehicleRaycaster>(&world_);
        btRaycastVehicle::btVehicleTuning tuning; // per wheel below; the vehicle keeps none of it
        vehicle_ = std::make_unique<btRaycastVehicle>(tuning, chassis_, raycaster_.get());
        vehicle_->setCoordinateSystem(car.getRightAxis(), car.getUpAxis(), car.getForwardAxis());
        for (int i = 0; i < car.getNumWheels(); ++i) {
            const btWheelInfo& wheel = car.getWheelInfo(i);
            vehicle_->addWheel(wheel.m_chassisConnectionPointCS, wheel.m_wheelDirectionCS,
                               wheel.m_wheelAxleCS, wheel.m_suspensionRestLength1, wheel.m_wheelsRadius,
                               tuning, wheel.m_bIsFrontWheel);
            vehicle_->getWheelInfo(i) = wheel; // tuning, suspension state, drive, brake, steering
        }
        world_.addAction(vehicle_.get());
    }
    ~PlainWorld() {
        world_.removeAction(vehicle_.get());
        for (auto& o : objects_)
            world_.removeCollisionObject(o.get());
    }
    PlainWorld(const PlainWorld&) = delete;
    PlainWorld& operator=(const PlainWorld&) = delete;

    bool hasCar() const { return chassis_ != nullptr; }
    btDiscreteDynamicsWorld& world() { return world_; }
    float speed() const { return chassis_->getLinearVelocity().length(); }
    int wheelsOnGround() const {
        int n = 0;
        for (int i = 0; i < vehicle_->getNumWheels(); ++i)
            n += vehicle_->getWheelInfo(i).m_raycastInfo.m_isInContact ? 1 : 0;
        return n;
    }

private:
    btCollisionObject* Copy(const btCollisionObject& object) {
        const btRigidBody* body = btRigidBody::upcast(&object);
        std::unique_ptr<btCollisionObject> copy;
        if (!object.hasContactResponse()) {
            // A trigger volume: a sensor where it is now.
            copy = std::make_unique<btCollisionObject>();
            copy->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
            Place(*copy, object);
            world_.addCollisionObject(copy.get(), btBroadphaseProxy::SensorTrigger, btBroadphaseProxy::DefaultFilter);
            copy->setActivationState(ISLAND_SLEEPING);
        } else if (!body || body->isStaticOrKinematicObject()) {
            // A static solid (a kinematic one stands still here): a rigid body of mass 0, which is
            // what Bullet's default wheel ray caster stands a wheel on.
            auto solid = std::make_unique<btRigidBody>(0, nullptr, const_cast<btCollisionShape*>(object.getCollisionShape()));
            Place(*solid, object);
            world_.addRigidBody(solid.get());
            solid->setActivationState(ISLAND_SLEEPING);
            copy = std::move(solid);
        } else {
            const btScalar mass = 1 / body->getInvMass();
            btRigidBody::btRigidBodyConstructionInfo info(
                mass, nullptr, const_cast<btCollisionShape*>(object.getCollisionShape()), body->getLocalInertia());
            info.m_linearDamping = body->getLinearDamping();
            info.m_angularDamping = body->getAngularDamping();
            info.m_linearSleepingThreshold = body->getLinearSleepingThreshold();
            info.m_angularSleepingThreshold = body->getAngularSleepingThreshold();
            auto moving = std::make_unique<btRigidBody>(info);
            Place(*moving, object);
            moving->setInterpolationWorldTransform(object.getWorldTransform());
            moving->setLinearVelocity(body->getLinearVelocity());
            moving->setAngularVelocity(body->getAngularVelocity());
            moving->setLinearFactor(body->getLinearFactor());
            moving->setAngularFactor(body->getAngularFactor());
            moving->setCcdMotionThreshold(body->getCcdMotionThreshold());
            moving->setCcdSweptSphereRadius(body->getCcdSweptSphereRadius());
            world_.addRigidBody(moving.get());
            moving->forceActivationState(object.getActivationState());
            copy = std::move(moving);
        }
        btCollisionObject* raw = copy.get();
        objects_.push_back(std::move(copy));
        return raw;
    }

    static void Place(btCollisionObject& copy, const btCollisionObject& object) {
        copy.setCollisionShape(const_cast<btCollisionShape*>(object.getCollisionShape()));
        copy.setWorldTransform(object.getWorldTransform());
        copy.setFriction(object.getFriction());
        copy.setRestitution(object.getRestitution());
    }

    btDefaultCollisionConfiguration configuration_;
    btCollisionDispatcher dispatcher_{&configuration_};
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    btDiscreteDynamicsWorld world_{&dispatcher_, &broadphase_, &solver_, &configuration_};
    std::vector<std::unique_ptr<btCollisionObject>> objects_;
    btRigidBody* chassis_ = nullptr;
    std::unique_ptr<btDefaultVehicleRaycaster> raycaster_;
    std::unique_ptr<btRaycastVehicle> vehicle_;
};

[[gnu::noinline]] void TimedPlainStep(btDiscreteDynamicsWorld& world) {
    world.stepSimulation(static_cast<btScalar>(kFrame), 0, static_cast<btScalar>(kFrame));
}

// The same world in plain Bullet (PlainWorld), stepped on its own.
void BM_PlainBulletStep(benchmark::State& state) {
    std::unique_ptr<Driver> driver;
    physics::VehicleController* car = StartDriving(state, driver);
    if (!car) return;
    const btRaycastVehicle* vehicle = car->bulletVehicle();
    if (!vehicle) {
        state.SkipWithError("the player's car has no wheels mounted");
        return;
    }
    PlainWorld plain(physics::PhysicsWorld::Current().bullet(), *vehicle);
    if (!plain.hasCar()) {
        state.SkipWithError("the car's body is not in the level's world");
        return;
    }
    const long long before = bench::allocations.load();
    for (auto _ : state)
        TimedPlainStep(plain.world());
    Report(state, before, plain.speed());
    state.counters["wheels on ground"] = plain.wheelsOnGround();
    state.counters["objects"] = plain.world().getNumCollisionObjects();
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
