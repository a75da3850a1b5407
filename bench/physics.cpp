// Physics step cost of a typical level: flat ground, 300 static ramps, boxes and barriers, 60
// trigger volumes on the road, the player's car driving through them at speed and 8 loose props.
// The same world is stepped through our layer (transform sync, drag, contact tracking and
// callbacks included) and built directly in Bullet, side by side in one run; the ratio of the two
// is printed at the end. Heap allocations per step in steady state are counted for both, those
// through operator new (ours and the standard library's) apart from Bullet's own.
#include "engine/core/Engine.h"
#include "engine/core/TypeInfo.h"
#include "engine/store/SettingsStore.h"
#include "physics/BoxCollider.h"
#include "physics/BulletMath.h"
#include "physics/MeshCollider.h"
#include "physics/PhysicsWorld.h"
#include "physics/Rigidbody.h"
#include "physics/ShapeMeshes.h"
#include "physics/VehicleController.h"

#include "CountingNew.h"
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <BulletDynamics/Vehicle/btRaycastVehicle.h>
#include <LinearMath/btAlignedAllocator.h>

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <new>
#include <string>
#include <vector>

namespace {
// Bullet's own heap allocations, which go through its aligned allocator (those through operator
// new are counted by CountingNew.h).
std::atomic<long long> bulletAllocations{0};

void* BulletAlloc(std::size_t size) {
    bulletAllocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size ? size : 1);
}
void BulletFree(void* p) { std::free(p); }
} // namespace

namespace {

using engine::Vec3;
using physics::ToBt;
using Shape = engine::ShapeRenderer::Shape;

constexpr float kStep = 0.02f; // the engine's fixed step
// The road runs along z through the middle of the ground (plain Bullet's ray tests lose a large
// box's surface a few hundred metres from its centre); the car is put back to its start at its end.
constexpr float kRoad = -190;
constexpr float kLapStart = kRoad + 10, kLapEnd = kRoad + 370;
constexpr int kWarmUpSteps = 1500; // reaches top speed and drives the road twice

// ---------------------------------------------------------------- the level, as data

struct Piece {
    enum Kind { Ground, Box, Ramp, Trigger, Prop } kind;
    Vec3 position; // of the object; a box's centre, a ramp's base
    float yaw;     // degrees
    Vec3 size;
};

std::vector<Piece> Level() {
    std::vector<Piece> level;
    level.push_back({Piece::Ground, {0, -0.5f, 0}, 0, {4000, 1, 4000}});
    // 50 rows along the road, three pieces a side: a barrier at the kerb, then boxes and ramps.
    for (int row = 0; row < 50; ++row) {
        const float z = kRoad + 8.0f * static_cast<float>(row);
        const float yaw = static_cast<float>((row * 37) % 90) - 45;
        for (float side : {-1.0f, 1.0f}) {
            level.push_back({Piece::Box, {side * 6.0f, 0.5f, z}, 0, {0.5f, 1, 7.5f}});
            const bool even = row % 2 == 0;
            level.push_back(
                {even ? Piece::Ramp : Piece::Box, {side * 14, even ? 0.0f : 1.5f, z}, yaw, {6, 2.5f, 7}});
            level.push_back(
                {even ? Piece::Box : Piece::Ramp, {side * 24, even ? 2.0f : 0.0f, z}, -yaw, {5, 4, 5}});
        }
    }
    // Coins every 6 m along the road, every tenth of them a gate across it.
    for (int i = 0; i < 60; ++i) {
        const bool gate = i % 10 == 0;
        level.push_back({Piece::Trigger,
                         {0, gate ? 3.0f : 1.0f, kRoad + 20 + 6.0f * static_cast<float>(i)},
                         0,
                         gate ? Vec3(8, 6, 1) : Vec3(1.5f, 1.5f, 1.5f)});
    }
    // Loose crates between the kerb and the first row, at rest.
    for (int i = 0; i < 8; ++i)
        level.push_back({Piece::Prop,
                         {(i % 2 ? 1.0f : -1.0f) * 8.5f, 0.5f, kRoad + 40 + 45.0f * static_cast<float>(i)},
                         0,
                         {1, 1, 1}});
    return level;
}

// The car of the vehicle tests: 1.2 t, a body box above four wheels.
struct CarSetup {
    float mass = 1200;
    Vec3 start{0, 0.8f, kLapStart};
    Vec3 boxCentre{0, 0.55f, 0}, boxSize{1.8f, 0.7f, 4.2f};
    Vec3 centreOfMass{0, 0.1f, 0};
    float wheelRadius = 0.35f, restLength = 0.3f;
    Vec3 wheels[4] = {{-0.8f, 0.3f, 1.35f}, {0.8f, 0.3f, 1.35f}, {-0.8f, 0.3f, -1.35f}, {0.8f, 0.3f, -1.35f}};
    float topSpeed = 40, driveForce = 8000;
};
constexpr float kPropMass = 40;

// The driver of both cars: keeps to the middle of the road (x = 0) from the car's offset and
// heading, as a player would; -1..1 like the steering input.
float SteerToCentre(float x, float headingX) {
    return std::clamp(-(0.2f * x + 2.0f * headingX), -1.0f, 1.0f);
}

// What the player's car carries: something that hears every trigger it passes.
class TriggerCounter final : public engine::Component {
public:
    long long enters = 0, exits = 0;
    void OnTriggerEnter(physics::Collider&) override { ++enters; }
    void OnTriggerExit(physics::Collider&) override { ++exits; }
    static inline const engine::TypeInfo<TriggerCounter> type{"BenchTriggerCounter"};
};

// Counts heap allocations over the timed loop.
struct AllocationCount {
    long long ours = bench::allocations.load(), bullet = bulletAllocations.load();
    void Report(benchmark::State& state) const {
        const auto steps = static_cast<double>(state.iterations());
        state.counters["new/step"] = static_cast<double>(bench::allocations.load() - ours) / steps;
        state.counters["bullet/step"] = static_cast<double>(bulletAllocations.load() - bullet) / steps;
    }
};

// Trigger entries per second of driving, to show both worlds do the same work.
void Report(benchmark::State& state, long long triggerEnters, long long steps) {
    state.counters["triggers/s"] = static_cast<double>(triggerEnters) / (static_cast<double>(steps) * kStep);
}

// ---------------------------------------------------------------- through our layer

struct OurWorld {
    std::unique_ptr<engine::SettingsStore> store = engine::SettingsStore::InMemory();
    std::unique_ptr<engine::Engine> engine;
    physics::VehicleController* car = nullptr;
    physics::Rigidbody* carBody = nullptr;
    TriggerCounter* counter = nullptr;

    OurWorld() {
        engine::SetCurrentStore(store.get());
        engine = std::make_unique<engine::Engine>();
        for (const Piece& p : Level())
            Add(p);
        AddCar();
    }
    ~OurWorld() {
        engine.reset();
        engine::SetCurrentStore(nullptr);
    }

    engine::GameObject& Object(const Vec3& position, float yaw) {
        engine::GameObject& o = engine->Create("Piece");
        o.transform().SetPositionAndRotation(position, engine::EulerToQuat({0, yaw, 0}));
        return o;
    }

    void Add(const Piece& p) {
        engine::GameObject& o = Object(p.position, p.yaw);
        if (p.kind == Piece::Ramp) {
            auto* mesh = o.AddComponent<physics::MeshCollider>();
            mesh->shape = Shape::Ramp;
            mesh->size = p.size;
            return;
        }
        auto* box = o.AddComponent<physics::BoxCollider>();
        box->size = p.size;
        box->isTrigger = p.kind == Piece::Trigger;
        if (p.kind == Piece::Prop) o.AddComponent<physics::Rigidbody>()->mass = kPropMass;
    }

    void AddCar() {
        const CarSetup setup;
        engine::GameObject& o = Object(setup.start, 0);
        carBody = o.AddComponent<physics::Rigidbody>();
        carBody->mass = setup.mass;
        carBody->centerOfMass = setup.centreOfMass;
        auto* box = o.AddComponent<physics::BoxCollider>();
        box->center = setup.boxCentre;
        box->size = setup.boxSize;
        car = o.AddComponent<physics::VehicleController>();
        car->maxSpeedForward = setup.topSpeed;
        car->maxDriveForce = setup.driveForce;
        car->wheelRadius = setup.wheelRadius;
        car->suspensionRestLength = setup.restLength;
        for (int i = 0; i < 4; ++i)
            car->wheels.push_back({setup.wheels[i], i < 2, 0});
        car->throttleInput = 1;
        counter = o.AddComponent<TriggerCounter>();
    }

    void Step() {
        if (carBody->position().z > kLapEnd)
            carBody->SetPosition(carBody->position() - Vec3(0, 0, kLapEnd - kLapStart));
        car->steerInput = SteerToCentre(carBody->position().x, car->transform().forward().x);
        physics::PhysicsWorld::Current().PhysicsStep(kStep);
    }
};

void BM_StepOurLayer(benchmark::State& state) {
    OurWorld world;
    for (int i = 0; i < kWarmUpSteps; ++i)
        world.Step();
    const long long enters = world.counter->enters;
    const AllocationCount count;
    for (auto _ : state)
        world.Step();
    count.Report(state);
    Report(state, world.counter->enters - enters, state.iterations());
    state.counters["speed"] = world.car->m_speed;
    state.counters["pairs"] = static_cast<double>(physics::PhysicsWorld::Current().contactPairCount());
}
BENCHMARK(BM_StepOurLayer)->Unit(benchmark::kMicrosecond)->MinTime(1.0)->Repetitions(5);

// ---------------------------------------------------------------- plain Bullet

// The wheel rays of a plain Bullet car: the nearest solid that is not the car itself.
class PlainRaycaster final : public btVehicleRaycaster {
public:
    PlainRaycaster(btDynamicsWorld& world, const btCollisionObject& self) : world_(world), self_(self) {}
    void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override {
        struct Nearest final : btCollisionWorld::ClosestRayResultCallback {
            Nearest(const btVector3& a, const btVector3& b, const btCollisionObject& s)
                : ClosestRayResultCallback(a, b), self(s) {
                m_collisionFilterMask = btBroadphaseProxy::AllFilter & ~btBroadphaseProxy::SensorTrigger;
                m_flags |=
                    btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest; // exact on a 4 km ground box
            }
            bool needsCollision(btBroadphaseProxy* proxy) const override {
                return proxy->m_clientObject != &self && ClosestRayResultCallback::needsCollision(proxy);
            }
            const btCollisionObject& self;
        } ray(from, to, self_);
        world_.rayTest(from, to, ray);
        if (!ray.hasHit()) return nullptr;
        result.m_hitPointInWorld = ray.m_hitPointWorld;
        result.m_hitNormalInWorld = ray.m_hitNormalWorld.normalized();
        result.m_distFraction = ray.m_closestHitFraction;
        return const_cast<btCollisionObject*>(ray.m_collisionObject);
    }

private:
    btDynamicsWorld& world_;
    const btCollisionObject& self_;
};

struct PlainWorld {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    btRigidBody* chassis = nullptr;
    std::unique_ptr<PlainRaycaster> raycaster;
    std::unique_ptr<btRaycastVehicle> vehicle;

    PlainWorld() {
        world.setGravity({0, -9.81f, 0});
        world.setForceUpdateAllAabbs(false);
        for (const Piece& p : Level())
            Add(p);
        AddCar();
    }
    ~PlainWorld() {
        world.removeAction(vehicle.get());
        for (auto& o : objects)
            world.removeCollisionObject(o.get());
    }

    btCollisionShape& Keep(std::unique_ptr<btCollisionShape> shape) {
        shapes.push_back(std::move(shape));
        return *shapes.back();
    }

    static std::unique_ptr<btCollisionShape> BoxShape(const Vec3& size) {
        const Vec3 half = size * 0.5f;
        auto box = std::make_unique<btBoxShape>(ToBt(half));
        box->setMargin(std::min(0.04f, 0.2f * std::min({half.x, half.y, half.z})));
        return box;
    }

    static std::unique_ptr<btCollisionShape> RampShape(const Vec3& size) {
        auto hull = std::make_unique<btConvexHullShape>();
        for (const Vec3& point : physics::BuildShapeMesh(Shape::Ramp, size).points)
            hull->addPoint(ToBt(point), false);
        hull->recalcLocalAabb();
        hull->setMargin(0.02f);
        return hull;
    }

    static btTransform Pose(const Vec3& position, float yaw) {
        return ToBt(position, engine::EulerToQuat({0, yaw, 0}));
    }

    btRigidBody& Body(btCollisionShape& shape, float mass, const btTransform& pose) {
        btVector3 inertia(0, 0, 0);
        shape.calculateLocalInertia(mass, inertia);
        auto body = std::make_unique<btRigidBody>(
            btRigidBody::btRigidBodyConstructionInfo(mass, nullptr, &shape, inertia));
        body->setWorldTransform(pose);
        body->setDamping(0, 0.05f);
        body->setSleepingThresholds(0.2f, 0.2f);
        // The same continuous collision our layer gives every body.
        btVector3 low, high;
        shape.getAabb(btTransform::getIdentity(), low, high);
        const btVector3 half = (high - low) * 0.5f;
        const float thinnest = std::max(0.01f, std::min({half.x(), half.y(), half.z()}));
        body->setCcdMotionThreshold(thinnest);
        body->setCcdSweptSphereRadius(thinnest * 0.8f);
        btRigidBody& ref = *body;
        world.addRigidBody(body.get());
        objects.push_back(std::move(body));
        return ref;
    }

    void Add(const Piece& p) {
        if (p.kind == Piece::Prop) {
            Body(Keep(BoxShape(p.size)), kPropMass, Pose(p.position, p.yaw));
            return;
        }
        btCollisionShape& shape = Keep(p.kind == Piece::Ramp ? RampShape(p.size) : BoxShape(p.size));
        auto object = std::make_unique<btCollisionObject>();
        object->setCollisionShape(&shape);
        object->setWorldTransform(Pose(p.position, p.yaw));
        if (p.kind == Piece::Trigger) {
            object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                                      btCollisionObject::CF_NO_CONTACT_RESPONSE);
            world.addCollisionObject(object.get(), btBroadphaseProxy::SensorTrigger,
                                     btBroadphaseProxy::DefaultFilter);
        } else {
            object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
            world.addCollisionObject(object.get(), btBroadphaseProxy::StaticFilter,
                                     btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
        }
        object->setActivationState(ISLAND_SLEEPING);
        objects.push_back(std::move(object));
    }

    void AddCar() {
        const CarSetup setup;
        auto compound = std::make_unique<btCompoundShape>();
        compound->addChildShape(
            btTransform(btQuaternion::getIdentity(), ToBt(setup.boxCentre - setup.centreOfMass)),
            &Keep(BoxShape(setup.boxSize)));
        btCollisionShape& shape = Keep(std::move(compound));
        chassis = &Body(shape, setup.mass, Pose(setup.start + setup.centreOfMass, 0));
        chassis->setActivationState(DISABLE_DEACTIVATION);
        btRaycastVehicle::btVehicleTuning tuning;
        tuning.m_suspensionStiffness = 30;
        tuning.m_suspensionCompression = 2.4f;
        tuning.m_suspensionDamping = 3.5f;
        tuning.m_maxSuspensionTravelCm = 25;
        tuning.m_frictionSlip = 2;
        tuning.m_maxSuspensionForce = setup.mass * 9.81f;
        raycaster = std::make_unique<PlainRaycaster>(world, *chassis);
        vehicle = std::make_unique<btRaycastVehicle>(tuning, chassis, raycaster.get());
        vehicle->setCoordinateSystem(0, 1, 2);
        for (int i = 0; i < 4; ++i) {
            btWheelInfo& wheel =
                vehicle->addWheel(ToBt(setup.wheels[i] - setup.centreOfMass), {0, -1, 0}, {-1, 0, 0},
                                  setup.restLength, setup.wheelRadius, tuning, i < 2);
            wheel.m_rollInfluence = 0.1f;
        }
        world.addAction(vehicle.get());
    }

    void Step() {
        const CarSetup setup;
        btTransform pose = chassis->getWorldTransform();
        if (pose.getOrigin().z() > kLapEnd) {
            pose.getOrigin() -= btVector3(0, 0, kLapEnd - kLapStart);
            chassis->setWorldTransform(pose);
            chassis->setInterpolationWorldTransform(pose);
        }
        // Full throttle, fading over the last 2 m/s before the top speed, as our controller drives.
        const float speed = vehicle->getCurrentSpeedKmHour() / 3.6f;
        const float drive = setup.driveForce * std::clamp((setup.topSpeed - speed) / 2, 0.0f, 1.0f) / 4;
        // The steering angle narrows from 35 degrees at rest to 10 at 30 m/s, as in our controller.
        const float reach = std::clamp(std::abs(speed) / 30, 0.0f, 1.0f);
        const btVector3 heading = pose.getBasis().getColumn(2);
        const float angle = glm::radians(35 - 25 * reach) * SteerToCentre(pose.getOrigin().x(), heading.x());
        for (int i = 0; i < 4; ++i) {
            vehicle->applyEngineForce(drive, i);
            vehicle->setBrake(0, i);
            vehicle->setSteeringValue(i < 2 ? angle : 0, i);
        }
        world.stepSimulation(kStep, 0, kStep);
    }

    // Trigger volumes the car's body overlaps now (a contact point at or below zero distance).
    std::vector<const btCollisionObject*> TriggersTouched() {
        std::vector<const btCollisionObject*> touched;
        for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
            const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
            const btCollisionObject* other = m->getBody0() == chassis   ? m->getBody1()
                                             : m->getBody1() == chassis ? m->getBody0()
                                                                        : nullptr;
            if (!other || other->hasContactResponse()) continue;
            for (int j = 0; j < m->getNumContacts(); ++j)
                if (m->getContactPoint(j).getDistance() <= 0) {
                    touched.push_back(other);
                    break;
                }
        }
        return touched;
    }
};

void BM_StepPlainBullet(benchmark::State& state) {
    PlainWorld world;
    for (int i = 0; i < kWarmUpSteps; ++i)
        world.Step();
    const AllocationCount count;
    for (auto _ : state)
        world.Step();
    count.Report(state);
    // Triggers the car passes over one more lap, untimed, to show both worlds do the same work.
    long long enters = 0;
    std::vector<const btCollisionObject*> touching;
    const int lap = static_cast<int>((kLapEnd - kLapStart) / (CarSetup{}.topSpeed * kStep));
    for (int i = 0; i < lap; ++i) {
        world.Step();
        const auto now = world.TriggersTouched();
        enters += std::count_if(now.begin(), now.end(), [&](const btCollisionObject* o) {
            return std::find(touching.begin(), touching.end(), o) == touching.end();
        });
        touching = now;
    }
    Report(state, enters, lap);
    state.counters["speed"] = world.vehicle->getCurrentSpeedKmHour() / 3.6f;
    state.counters["pairs"] = world.dispatcher.getNumManifolds();
}
BENCHMARK(BM_StepPlainBullet)->Unit(benchmark::kMicrosecond)->MinTime(1.0)->Repetitions(5);

// Prints the usual table, then our layer's cost per step as a multiple of plain Bullet's, from
// the medians of the repetitions (the fastest single runs when there are no repetitions).
class RatioReporter final : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (run.run_type == Run::RT_Aggregate && !median) continue;
            double& best = perStep_[run.run_name.function_name];
            const double time = run.GetAdjustedCPUTime();
            if (median)
                medians_[run.run_name.function_name] = time;
            else
                best = best > 0 ? std::min(best, time) : time;
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        for (const auto& [name, median] : medians_)
            perStep_[name] = median;
        const auto ours = perStep_.find("BM_StepOurLayer"), plain = perStep_.find("BM_StepPlainBullet");
        if (ours != perStep_.end() && plain != perStep_.end() && plain->second > 0)
            std::printf("our layer %.2f us, plain Bullet %.2f us per step: %.2fx\n", ours->second,
                        plain->second, ours->second / plain->second);
    }

private:
    std::map<std::string, double> perStep_, medians_;
};

} // namespace

int main(int argc, char** argv) {
    btAlignedAllocSetCustom(BulletAlloc, BulletFree);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
