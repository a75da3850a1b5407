#include "physics/VehicleController.h"

#include "engine/core/Errors.h"
#include "physics/BulletMath.h"
#include "physics/GroundTree.h"
#include "physics/PhysicsWorld.h"
#include "physics/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <stdexcept>

namespace physics {
namespace {

// Wheel rays hit solid geometry only: not triggers, and not the car itself.
class WheelRaycaster final : public btVehicleRaycaster {
public:
    WheelRaycaster(PhysicsWorld& world, const Rigidbody& self) : world_(world), self_(self) {}
    void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override {
        engine::Vec3 point, normal;
        float fraction = 0;
        const btCollisionObject* hit =
            world_.CastWheelRay(ToVec(from), ToVec(to), self_, ground_, point, normal, fraction);
        if (!hit) return nullptr;
        result.m_hitPointInWorld = ToBt(point);
        result.m_hitNormalInWorld = ToBt(normal);
        result.m_distFraction = fraction;
        return const_cast<btCollisionObject*>(hit); // Bullet's interface hands the object back as void*
    }

private:
    PhysicsWorld& world_;
    const Rigidbody& self_;
    GroundCache ground_;
};

bool Driven(DriveType type, bool front) {
    return type == DriveType::AllWheels ||
           (front ? type == DriveType::FrontWheels : type == DriveType::RearWheels);
}
} // namespace

} // namespace physics

physics::WheelSetup engine::Codec<physics::WheelSetup>::Decode(const engine::Value& v) {
    if (!v.is_object())
        throw engine::BadValue("expected a wheel: {\"position\": [x, y, z], \"front\": bool, \"radius\": m}");
    physics::WheelSetup w;
    for (const auto& [key, value] : v.items()) {
        try {
            if (key == "position")
                w.position = engine::Codec<engine::Vec3>::Decode(value);
            else if (key == "front")
                w.front = engine::Codec<bool>::Decode(value);
            else if (key == "radius")
                w.radius = engine::Codec<float>::Decode(value);
            else
                throw engine::BadValue("unknown wheel field (a wheel has position, front and radius)");
        } catch (const engine::BadValue& e) {
            throw engine::BadValue(key + ": " + e.what());
        }
    }
    if (!v.contains("position")) throw engine::BadValue("a wheel needs its position");
    return w;
}

engine::Value engine::Codec<physics::WheelSetup>::Encode(const physics::WheelSetup& w) {
    return engine::Value{{"position", engine::Codec<engine::Vec3>::Encode(w.position)},
                         {"front", w.front},
                         {"radius", w.radius}};
}

namespace physics {

VehicleController::VehicleController() = default;

VehicleController::~VehicleController() {
    if (world_) world_->Unregister(*this);
}

Rigidbody& VehicleController::rigidbody() const {
    // While the wheels are mounted their body is the object's Rigidbody (taking it away tears
    // the wheels down), so the per-step callers skip the component search.
    if (body_ && !body_->destroyRequested()) return *body_;
    Rigidbody* body = gameObject().GetComponent<Rigidbody>();
    if (!body)
        throw std::logic_error("VehicleController on " + engine::PathOf(gameObject()) +
                               " needs a Rigidbody on the same object");
    return *body;
}

void VehicleController::OnEnable() {
    rigidbody(); // refuse at once when there is none
    PhysicsWorld::Current().Register(*this);
}

void VehicleController::OnDisable() {
    if (world_) world_->Unregister(*this);
}

void VehicleController::Build(PhysicsWorld& world) {
    Teardown();
    Rigidbody& body = rigidbody();
    body.neverSleeps_ = true; // a parked car must still answer the throttle
    body.body_->forceActivationState(DISABLE_DEACTIVATION);
    const float weightShare = std::max(body.mass.get(), 1e-4f) * 9.81f /
                              static_cast<float>(std::max<std::size_t>(wheels.size(), 1));
    btRaycastVehicle::btVehicleTuning tuning;
    tuning.m_suspensionStiffness = suspensionStiffness;
    tuning.m_suspensionCompression = dampingCompression;
    tuning.m_suspensionDamping = dampingRelaxation;
    tuning.m_maxSuspensionTravelCm = maxSuspensionTravel * 100;
    tuning.m_frictionSlip = frictionSlip;
    tuning.m_maxSuspensionForce = maxSuspensionForce > 0 ? maxSuspensionForce : 4 * weightShare;
    raycaster_ = std::make_unique<WheelRaycaster>(world, body);
    vehicle_ = std::make_unique<btRaycastVehicle>(tuning, body.body_.get(), raycaster_.get());
    vehicle_->setCoordinateSystem(0, 1, 2);
    for (const WheelSetup& w : wheels) {
        // Bullet mounts wheels in the body's frame, which sits on the centre of mass.
        btWheelInfo& info =
            vehicle_->addWheel(ToBt(w.position - body.com_), btVector3(0, -1, 0), btVector3(-1, 0, 0),
                               suspensionRestLength, w.radius > 0 ? w.radius : wheelRadius, tuning, w.front);
        info.m_rollInfluence = rollInfluence;
    }
    if (simulated_) world.bullet().addAction(vehicle_.get());
    body_ = &body;
    builtGeneration_ = body.generation_;
    poses_.assign(wheels.size(), WheelPose{});
    ReadState();
}

void VehicleController::Teardown() {
    if (vehicle_ && world_) world_->bullet().removeAction(vehicle_.get());
    vehicle_.reset();
    raycaster_.reset();
    body_ = nullptr;
}

void VehicleController::SetSimulated(bool on) {
    if (on == simulated_) return;
    simulated_ = on;
    if (!vehicle_ || !world_) return; // mounted (or not) by the next build
    if (on) {
        vehicle_->resetSuspension(); // the wheels meet the ground afresh
        world_->bullet().addAction(vehicle_.get());
    } else {
        world_->bullet().removeAction(vehicle_.get());
    }
}

void VehicleController::ApplyInputs(float dt) {
    if (!vehicle_ || !simulated_) return;
    const Rigidbody& body = *body_;
    const float steer = std::clamp(steerInput, -1.0f, 1.0f);
    const float throttle = std::clamp(throttleInput, -1.0f, 1.0f);
    const float brake = std::clamp(brakeInput, 0.0f, 1.0f);
    const float hand = std::clamp(handbrakeInput, 0.0f, 1.0f);
    const float speed = glm::dot(body.velocity(), transform().forward());

    const float reach = std::clamp(std::abs(speed) / std::max(highSpeedSteerAngleAtSpeed, 0.01f), 0.0f, 1.0f);
    const float angle = glm::radians(maxSteerAngle + (highSpeedSteerAngle - maxSteerAngle) * reach) * steer;

    // Drive fades out over the last few m/s before the top speed of the direction driven.
    const float limit = throttle >= 0 ? maxSpeedForward : maxSpeedReverse;
    const float along = throttle >= 0 ? speed : -speed;
    const float band = std::max(1.0f, 0.05f * limit);
    const float drive =
        throttle * maxDriveForce * std::clamp((limit - along) / band, 0.0f, 1.0f) * (1 - brake);

    int driven = 0, rear = 0;
    for (const WheelSetup& w : wheels) {
        driven += Driven(driveType, w.front) ? 1 : 0;
        rear += w.front ? 0 : 1;
    }
    const float n = static_cast<float>(std::max<std::size_t>(wheels.size(), 1));
    const float coast = (throttle == 0 && brake == 0) ? rollingResistance / n : 0.0f;
    for (int i = 0; i < vehicle_->getNumWheels(); ++i) {
        const WheelSetup& w = wheels[static_cast<std::size_t>(i)];
        vehicle_->setSteeringValue(w.front ? angle : 0.0f, i);
        float force = Driven(driveType, w.front) ? drive / static_cast<float>(driven) : 0.0f;
        float stop = brake * maxBrakeForce / n + coast;
        btWheelInfo& info = vehicle_->getWheelInfo(i);
        info.m_frictionSlip = frictionSlip;
        if (!w.front) {
            // The handbrake locks the rear wheels and lets them slide.
            force *= 1 - hand;
            stop += hand * handbrakeForce / static_cast<float>(std::max(rear, 1));
            info.m_frictionSlip = frictionSlip * (1 + (handbrakeGrip - 1) * hand);
        }
        vehicle_->applyEngineForce(force, i);
        vehicle_->setBrake(stop * dt, i); // Bullet's brake is the impulse one step may spend
    }
}

void VehicleController::ReadState() {
    if (!vehicle_ || !simulated_) return;
    m_speed = glm::dot(body_->velocity(), transform().forward());
    // Where Bullet would put each wheel (btRaycastVehicle::updateWheelTransform): down its
    // suspension from the hard point, turned by the chassis, then the steering about the
    // chassis's up axis, then the spin about the axle. Composed as quaternions here: one
    // conversion of the chassis basis per vehicle instead of three matrices per wheel.
    const btTransform& chassis = body_->body_->getCenterOfMassTransform();
    const engine::Quat turn = ToQuat(chassis.getRotation());
    const btVector3 down = chassis.getBasis() * btVector3(0, -1, 0);
    for (int i = 0; i < vehicle_->getNumWheels(); ++i) {
        const btWheelInfo& w = vehicle_->getWheelInfo(i);
        const btVector3 at = chassis(w.m_chassisConnectionPointCS) + down * w.m_raycastInfo.m_suspensionLength;
        const engine::Quat q = turn * glm::angleAxis(w.m_steering, engine::kUp) *
                               glm::angleAxis(w.m_rotation, engine::Vec3(1, 0, 0));
        poses_[static_cast<std::size_t>(i)] = {ToVec(at), q, w.m_raycastInfo.m_isInContact};
    }
    frameOf_ = nullptr;
    const std::size_t models = std::min(wheelModels.size(), poses_.size());
    for (std::size_t i = 0; i < models; ++i)
        if (engine::Transform* model = wheelModels[i].getOrNull()) PlaceModel(*model, poses_[i]);
    frameOf_ = nullptr;
}

// The wheel models usually share one parent: its world-to-local mapping is gathered once a step.
// The arithmetic is Transform::InverseTransformPoint's and SetPositionAndRotation's, operation
// for operation, so a model ends up with exactly the values those would give it.
void VehicleController::LoadParentFrame(const engine::Transform& parent) {
    frame_.clear();
    for (const engine::Transform* t = &parent; t; t = t->parent())
        frame_.push_back({t->localPosition(), glm::inverse(t->localRotation()), t->localScale(),
                          t->localScale() == engine::Vec3(1)});
    frameInverseRotation_ = glm::inverse(parent.rotation());
    frameOf_ = &parent;
}

void VehicleController::PlaceModel(engine::Transform& model, const WheelPose& pose) {
    const engine::Transform* parent = model.parent();
    if (!parent) {
        model.SetPositionAndRotation(pose.position, pose.rotation);
        return;
    }
    if (parent != frameOf_) LoadParentFrame(*parent);
    auto safeDiv = [](float v, float s) { return s == 0.0f ? 0.0f : v / s; };
    // Kept as three floats between the levels, which the compiler holds in registers.
    float x = pose.position.x, y = pose.position.y, z = pose.position.z;
    for (auto level = frame_.rbegin(); level != frame_.rend(); ++level) { // the root first
        const engine::Vec3 unrotated = level->inverseRotation * (engine::Vec3(x, y, z) - level->position);
        x = unrotated.x;
        y = unrotated.y;
        z = unrotated.z;
        if (!level->unitScale) { // dividing by 1 gives the value itself, bit for bit
            x = safeDiv(x, level->scale.x);
            y = safeDiv(y, level->scale.y);
            z = safeDiv(z, level->scale.z);
        }
    }
    model.SetLocalPosition(engine::Vec3(x, y, z));
    model.SetLocalRotation(frameInverseRotation_ * pose.rotation); // normalises, as the world setter does
    // A model that is an ancestor of the cached parent (odd, but possible) has just moved it.
    if (frameOf_->IsChildOf(model)) frameOf_ = nullptr;
}

void VehicleController::ResetVehicle() {
    Rigidbody& body = rigidbody();
    const float yaw = transform().eulerAngles().y;
    body.SetRotation(engine::EulerToQuat({0, yaw, 0}));
    body.SetPosition(body.position() + engine::Vec3(0, 1.6f, 0));
    body.SetVelocity(engine::Vec3(0));
    body.SetAngularVelocity(engine::Vec3(0));
    if (vehicle_) vehicle_->resetSuspension();
}

int VehicleController::GroundedWheelCount() const {
    return static_cast<int>(
        std::count_if(poses_.begin(), poses_.end(), [](const WheelPose& p) { return p.grounded; }));
}

const WheelPose& VehicleController::wheelPose(int index) const {
    if (index < 0 || index >= wheelCount())
        throw engine::IndexOutOfRange(engine::PathOf(gameObject()) + " has no wheel " +
                                      std::to_string(index) + " (it has " + std::to_string(wheelCount()) +
                                      ")");
    return poses_[static_cast<std::size_t>(index)];
}

float VehicleController::enginePitch() const {
    const float share = std::clamp(std::abs(m_speed) / std::max(maxSpeedForward, 0.01f), 0.0f, 1.0f);
    return enginePitchMin + (enginePitchMax - enginePitchMin) * share;
}

} // namespace physics
