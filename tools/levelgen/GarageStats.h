#pragma once

#include "Vehicles.h"

#include <algorithm>
#include <cmath>
#include <vector>

// What the garage tells the player about each of the 35 garage vehicles, worked out from the
// tuning the levels drive them with, so a bar that looks longer is a car that does better:
// - speed: top speed, with a share for how hard the engine pulls for the car's mass;
// - braking: the distance the car needs to stop from its top speed (shorter is better);
// - handling: how tight it turns (wheelbase and steering lock) and how well its tyres grip.
// Prices follow performance and rise along the list; vehicle 0 is free.
namespace levelgen::garage {

inline constexpr int kGarageVehicles = 35;

struct VehicleFigures {
    float race = 0, brake = 0, handling = 0; // 0..1, as the bars show them
    int price = 0;
};

struct Tuning {
    float topSpeed, pull, stopping, turning, grip;
};

inline const J& ComponentOf(const J& object, const char* type) {
    for (const J& c : object.at("components"))
        if (c.at("type") == type) return c;
    throw std::runtime_error(std::string("the vehicle has no ") + type);
}

inline Tuning TuningOf(int index) {
    const J vehicle = BuildVehicle(index).json();
    const J& controller = ComponentOf(vehicle, "VehicleController");
    const float mass = ComponentOf(vehicle, "Rigidbody").at("mass").get<float>();
    const float top = controller.at("maxSpeedForward").get<float>();
    const float braking = controller.at("maxBrakeForce").get<float>() / mass;
    float front = 0, rear = 0;
    for (const J& wheel : controller.at("wheels"))
        (wheel.at("front").get<bool>() ? front : rear) = wheel.at("position")[2].get<float>();
    const float wheelbase = front - rear;
    constexpr float kDegrees = 3.14159265f / 180;
    return {top, controller.at("maxDriveForce").get<float>() / mass, top * top / (2 * braking),
            std::tan(controller.at("maxSteerAngle").get<float>() * kDegrees) / wheelbase,
            controller.at("frictionSlip").get<float>()};
}

// Maps v within [lo, hi] onto [floor, 1], so the weakest vehicle still shows a bar.
inline float Scaled(float v, float lo, float hi, float floor = 0.3f) {
    if (hi <= lo) return 1;
    return floor + (1 - floor) * std::clamp((v - lo) / (hi - lo), 0.0f, 1.0f);
}

inline float Bar(float v) { return static_cast<float>(Round(v, 2)); }

inline std::vector<VehicleFigures> Figures() {
    std::vector<Tuning> t;
    for (int i = 0; i < kGarageVehicles; ++i)
        t.push_back(TuningOf(i));
    const auto range = [&](float Tuning::*f) {
        const auto [lo, hi] = std::minmax_element(
            t.begin(), t.end(), [f](const Tuning& a, const Tuning& b) { return a.*f < b.*f; });
        return std::pair{(*lo).*f, (*hi).*f};
    };
    const auto [speedLo, speedHi] = range(&Tuning::topSpeed);
    const auto [pullLo, pullHi] = range(&Tuning::pull);
    const auto [stopLo, stopHi] = range(&Tuning::stopping);
    const auto [turnLo, turnHi] = range(&Tuning::turning);
    const auto [gripLo, gripHi] = range(&Tuning::grip);

    std::vector<VehicleFigures> out;
    int previous = 0;
    for (int i = 0; i < kGarageVehicles; ++i) {
        const Tuning& v = t[static_cast<std::size_t>(i)];
        VehicleFigures f;
        f.race = Bar(0.75f * Scaled(v.topSpeed, speedLo, speedHi) + 0.25f * Scaled(v.pull, pullLo, pullHi));
        f.brake = Bar(Scaled(stopHi - v.stopping, 0, stopHi - stopLo));
        f.handling = Bar(0.5f * Scaled(v.turning, turnLo, turnHi) + 0.5f * Scaled(v.grip, gripLo, gripHi));
        if (i > 0) {
            // A list price that grows along the garage, scaled by how well the car performs.
            const float performance = 0.5f * f.race + 0.25f * f.brake + 0.25f * f.handling;
            const float list = 400.0f + 260.0f * static_cast<float>(i);
            const int price = static_cast<int>(std::lround(list * (0.5f + performance) / 50.0f)) * 50;
            f.price = std::max(price, previous + 100);
            previous = f.price;
        }
        out.push_back(f);
    }
    return out;
}

// How far a garage vehicle's origin sits above the ground its wheels stand on.
inline float StandLift(int index) {
    const Style& s = StyleNamed(kDesigns[index].style);
    return s.rest + s.wheelRadius - s.attachHeight;
}

} // namespace levelgen::garage
