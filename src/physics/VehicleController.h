#pragma once

#include "engine/core/TypeInfo.h"

#include <memory>
#include <vector>

class btRaycastVehicle;
struct btVehicleRaycaster;

namespace physics {

class PhysicsWorld;
class Rigidbody;

// One wheel of a vehicle, from its tuning file.
struct WheelSetup {
    engine::Vec3 position{0}; // where the suspension meets the body, in the vehicle object's frame
    bool front = false;       // steered; also driven when the drive type includes the front
    float radius = 0;         // 0: the vehicle's wheelRadius
    bool operator==(const WheelSetup&) const = default;
};

} // namespace physics

template <> struct engine::Codec<physics::WheelSetup> {
    static physics::WheelSetup Decode(const engine::Value& v);
    static engine::Value Encode(const physics::WheelSetup& w);
};

namespace physics {

// Where a wheel is this step, for drawing it and for game rules.
struct WheelPose {
    engine::Vec3 position{0};
    engine::Quat rotation{1, 0, 0, 0}; // steering and spin included
    bool grounded = false;
};

enum class DriveType { RearWheels = 0, FrontWheels = 1, AllWheels = 2 };

// A car on Bullet's ray-cast vehicle: wheels with suspension and tyre grip under the Rigidbody on
// the same object. The game sets the four inputs; each fixed step they become steering, drive
// and brake forces. m_speed is the forward speed in m/s (negative when reversing).
class VehicleController : public engine::Component {
public:
    // --- inputs, read every fixed step
    float steerInput = 0;     // -1 full left .. 1 full right
    float throttleInput = 0;  // -1 full reverse .. 1 full forward
    float brakeInput = 0;     // 0..1
    float handbrakeInput = 0; // 0..1, rear wheels
    // --- state, written every fixed step
    float m_speed = 0;

    // --- tuning (content: see src/physics/README.md)
    float maxSpeedForward = 40;            // m/s
    float maxSpeedReverse = 10;            // m/s
    float maxDriveForce = 8000;            // N at the driven wheels together
    float maxBrakeForce = 12000;           // N at all wheels together
    float handbrakeForce = 8000;           // N at the rear wheels together
    float rollingResistance = 150;         // N while coasting
    float maxSteerAngle = 35;              // degrees at standstill ...
    float highSpeedSteerAngle = 10;        // ... narrowing to this ...
    float highSpeedSteerAngleAtSpeed = 30; // ... at this speed, m/s
    DriveType driveType = DriveType::AllWheels;
    float wheelRadius = 0.4f;
    float suspensionRestLength = 0.3f; // m
    float suspensionStiffness = 30;    // per kilogram of the body
    float dampingCompression = 2.4f;   // per kilogram
    float dampingRelaxation = 3.5f;    // per kilogram
    float maxSuspensionTravel = 0.25f; // m
    float maxSuspensionForce = 0;      // N per wheel; 0: four times the wheel's share of the weight
    float frictionSlip = 2.0f;         // tyre grip, like a friction coefficient
    float handbrakeGrip = 0.5f;        // rear grip factor with the handbrake full on
    float rollInfluence = 0.1f;        // 0: no body roll from tyre forces
    std::vector<WheelSetup> wheels;
    std::vector<engine::Ref<engine::Transform>>
        wheelModels;             // optional, in wheel order: drawn at the wheel poses
    float enginePitchMin = 0.8f; // engine sound pitch at rest ...
    float enginePitchMax = 2.0f; // ... and at top speed

    VehicleController();
    ~VehicleController() override;

    // Upright with only its heading kept, lifted 1.6 m, no velocity.
    void ResetVehicle();
    // Switched off, the wheels do nothing each step (no rays, no tyre forces, no wheel poses) and
    // the inputs are ignored, while everything built is kept, so switching back on allocates
    // nothing: for a car that something else carries for a while (a kinematic body on a path).
    void SetSimulated(bool on);
    bool simulated() const { return simulated_; }
    int GroundedWheelCount() const;
    int wheelCount() const { return static_cast<int>(poses_.size()); }
    // Throws IndexOutOfRange for a wheel that does not exist.
    const WheelPose& wheelPose(int index) const;
    float enginePitch() const;
    Rigidbody& rigidbody() const;
    // Bullet's vehicle under the wheels while they are mounted, else nullptr: read by the
    // benchmark that rebuilds the same car in Bullet alone.
    const btRaycastVehicle* bulletVehicle() const { return vehicle_.get(); }

    void OnEnable() override;
    void OnDisable() override;

    static inline const engine::TypeInfo<VehicleController> type{
        "VehicleController",
        engine::Fields{{"steerInput", &VehicleController::steerInput},
                       {"throttleInput", &VehicleController::throttleInput},
                       {"brakeInput", &VehicleController::brakeInput},
                       {"handbrakeInput", &VehicleController::handbrakeInput},
                       {"m_speed", &VehicleController::m_speed},
                       {"maxSpeedForward", &VehicleController::maxSpeedForward},
                       {"maxSpeedReverse", &VehicleController::maxSpeedReverse},
                       {"maxDriveForce", &VehicleController::maxDriveForce},
                       {"maxBrakeForce", &VehicleController::maxBrakeForce},
                       {"handbrakeForce", &VehicleController::handbrakeForce},
                       {"rollingResistance", &VehicleController::rollingResistance},
                       {"maxSteerAngle", &VehicleController::maxSteerAngle},
                       {"highSpeedSteerAngle", &VehicleController::highSpeedSteerAngle},
                       {"highSpeedSteerAngleAtSpeed", &VehicleController::highSpeedSteerAngleAtSpeed},
                       {"driveType", &VehicleController::driveType},
                       {"wheelRadius", &VehicleController::wheelRadius},
                       {"suspensionRestLength", &VehicleController::suspensionRestLength},
                       {"suspensionStiffness", &VehicleController::suspensionStiffness},
                       {"dampingCompression", &VehicleController::dampingCompression},
                       {"dampingRelaxation", &VehicleController::dampingRelaxation},
                       {"maxSuspensionTravel", &VehicleController::maxSuspensionTravel},
                       {"maxSuspensionForce", &VehicleController::maxSuspensionForce},
                       {"frictionSlip", &VehicleController::frictionSlip},
                       {"handbrakeGrip", &VehicleController::handbrakeGrip},
                       {"rollInfluence", &VehicleController::rollInfluence},
                       {"wheels", &VehicleController::wheels},
                       {"wheelModels", &VehicleController::wheelModels},
                       {"enginePitchMin", &VehicleController::enginePitchMin},
                       {"enginePitchMax", &VehicleController::enginePitchMax}},
        engine::Operations{{"ResetVehicle", &VehicleController::ResetVehicle},
                           {"GroundedWheelCount", &VehicleController::GroundedWheelCount},
                           {"enginePitch", &VehicleController::enginePitch}}};

private:
    friend class PhysicsWorld;
    // Mounts the wheels on the current body shape (again after the body was rebuilt).
    void Build(PhysicsWorld& world);
    void Teardown();
    // Turns the inputs into steering, drive and brakes for the coming step.
    void ApplyInputs(float dt);
    // Reads speed and wheel poses after the step; moves the wheel models.
    void ReadState();
    // Puts a wheel model at a world pose, as Transform::SetPositionAndRotation does.
    void PlaceModel(engine::Transform& model, const WheelPose& pose);
    void LoadParentFrame(const engine::Transform& parent);

    // One ancestor of a wheel model's parent (the parent included): its local pose, its
    // rotation inverted once per step instead of once per wheel and level.
    struct ParentLevel {
        engine::Vec3 position;
        engine::Quat inverseRotation;
        engine::Vec3 scale;
        bool unitScale; // (1, 1, 1)
    };

    PhysicsWorld* world_ = nullptr;
    Rigidbody* body_ = nullptr; // the body the wheels are mounted on, while they are
    std::unique_ptr<btVehicleRaycaster> raycaster_;
    std::unique_ptr<btRaycastVehicle> vehicle_;
    unsigned builtGeneration_ = 0;
    bool simulated_ = true;
    std::vector<WheelPose> poses_;
    // The frame of the parent the last wheel model was placed under, during ReadState only.
    const engine::Transform* frameOf_ = nullptr;
    std::vector<ParentLevel> frame_; // the parent first, then up to the root
    engine::Quat frameInverseRotation_{1, 0, 0, 0};
};

} // namespace physics
