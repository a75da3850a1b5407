/*
 * Turns two tables into vehicle node trees and writes each tree as a JSON document. A design row
 * gives an index its style name, paint and accent; the style row found by that name gives the
 * sizes and driving numbers that body, wheels, collider and controller are all computed from.
 * BuildVehicles drives the run: for each index BuildPlayerVehicle takes the tree from
 * BuildVehicle, which calls VehicleBody and WheelModel, and adds the player's components and nitro
 * parts. Components refer to nodes by path strings such as "Vehicle04/Wheels/WheelFL", so a node's
 * name and the paths that mention it must change together.
 */
#pragma once

#include "Shapes.h"
#include "VehicleParts.h"

#include <filesystem>
#include <string>
#include <vector>

// The 36 player vehicles: 0 to 34 for the garage, 35 the monster truck. Each style has its own
// body, wheels and tuning; the paint and a small step in power make every index distinct.
namespace levelgen {

// The rows of kStyles fill this struct by position, so a field added or moved here needs the same
// change in every row.
struct Style {
    const char* name;
    float length, width, height;    // chassis, metres
    float cabinLength, cabinHeight; // glasshouse on top of the chassis
    // attachHeight is where the suspension is mounted above the vehicle's origin, and the wheel is
    // drawn `rest` below it: 0.45 - 0.30 = 0.15 for the sedan. The underside of the chassis is
    // also measured from attachHeight, so raising it lifts the body as well.
    float wheelRadius, attachHeight, rest;
    // accel is force per unit of mass: BuildVehicle multiplies it by mass to get the drive force,
    // so a heavier style keeps its pull without retuning.
    float mass, topSpeed, accel, grip, steer;
    int drive; // 0 rear, 1 front, 2 all wheels
};

// Tuned so every vehicle clears the route speeds of the levels (jumps ask up to about 26 m/s).
inline const Style kStyles[] = {
    {"sedan", 4.4f, 1.9f, 0.6f, 2.2f, 0.55f, 0.38f, 0.45f, 0.30f, 1300, 36, 6.0f, 2.0f, 34, 0},
    {"sport", 4.3f, 2.0f, 0.45f, 1.8f, 0.45f, 0.37f, 0.42f, 0.25f, 1200, 44, 8.0f, 2.4f, 32, 0},
    {"muscle", 4.8f, 2.0f, 0.6f, 1.9f, 0.5f, 0.40f, 0.45f, 0.30f, 1500, 42, 7.5f, 1.9f, 30, 0},
    {"suv", 4.6f, 2.1f, 0.9f, 2.6f, 0.6f, 0.42f, 0.55f, 0.35f, 1900, 34, 5.5f, 2.1f, 33, 2},
    {"pickup", 5.2f, 2.1f, 0.8f, 1.8f, 0.6f, 0.43f, 0.55f, 0.35f, 2000, 33, 5.5f, 2.0f, 32, 2},
    {"van", 4.8f, 2.0f, 1.3f, 3.6f, 0.3f, 0.40f, 0.50f, 0.30f, 2100, 31, 5.0f, 1.9f, 33, 1},
    {"buggy", 3.4f, 1.9f, 0.4f, 1.2f, 0.7f, 0.46f, 0.55f, 0.40f, 900, 35, 7.0f, 2.3f, 38, 2},
    {"rally", 3.9f, 1.9f, 0.55f, 2.0f, 0.5f, 0.37f, 0.45f, 0.32f, 1150, 40, 7.5f, 2.5f, 36, 2},
    {"truck", 7.4f, 2.6f, 1.5f, 2.0f, 1.0f, 0.55f, 0.70f, 0.35f, 4000, 28, 4.0f, 1.8f, 28, 0},
    {"monster", 4.6f, 2.6f, 0.9f, 2.2f, 0.6f, 0.95f, 0.90f, 0.60f, 3000, 30, 5.5f, 2.2f, 32, 2},
};

// A row's position in kDesigns is the vehicle's index, which also sets its name and its step in
// power, so inserting a row renumbers and retunes those after it.
struct Design {
    // Must equal a name in kStyles, or StyleNamed throws.
    const char* style;
    const char* paint;
    // Matched by text in VehicleBody; a word it does not know draws nothing and raises no error.
    const char* accent; // "spoiler", "stripes", "lightbar", "sign", "cage", "scoop", "bullbar", "" none
};

// Vehicles 4 and 17 are the long ones; 8, 14 and 27 the tall ones; 23 the truck (the camera
// table of level set-up is tuned to these shapes).
inline const Design kDesigns[36] = {
    {"sedan", "car_red", ""},
    {"sport", "car_blue", "spoiler"},
    {"muscle", "car_yellow", "stripes"},
    {"suv", "car_green", "bullbar"},
    {"muscle", "car_orange", "stripes"},
    {"rally", "car_white", "scoop"},
    {"pickup", "car_black", ""},
    {"sedan", "car_silver", ""},
    {"van", "car_purple", ""},
    {"sedan", "car_police", "lightbar"},
    {"sport", "car_red", "spoiler"},
    {"buggy", "car_yellow", "cage"},
    {"sedan", "car_taxi", "sign"},
    {"suv", "car_blue", ""},
    {"pickup", "car_orange", "bullbar"},
    {"sport", "car_green", "spoiler"},
    {"rally", "car_blue", "scoop"},
    {"muscle", "car_black", "stripes"},
    {"sedan", "car_white", ""},
    {"buggy", "car_green", "cage"},
    {"sport", "car_purple", ""},
    {"suv", "car_silver", "bullbar"},
    {"rally", "car_red", "scoop"},
    {"truck", "car_yellow", ""},
    {"sport", "car_silver", "spoiler"},
    {"muscle", "car_red", "stripes"},
    {"sedan", "car_blue", ""},
    {"van", "car_orange", ""},
    {"sport", "car_black", "spoiler"},
    {"buggy", "car_red", "cage"},
    {"suv", "car_police", "lightbar"},
    {"rally", "car_yellow", "scoop"},
    {"sport", "car_white", "spoiler"},
    {"suv", "car_orange", ""},
    {"muscle", "car_purple", "stripes"},
    {"monster", "car_monster", "cage"},
};

// Compares the text of each row's name and returns a reference into the static table, so callers
// may keep it. An unknown name throws instead of falling back to some default style.
inline const Style& StyleNamed(const std::string& name) {
    for (const Style& s : kStyles)
        if (name == s.name) return s;
    throw std::runtime_error("unknown vehicle style " + name);
}

// Pads to two digits, so 4 gives "Vehicle04". The result is the root node's name, the first step
// of the component paths and the stem of the output file.
inline std::string VehicleName(int index) {
    char name[16];
    std::snprintf(name, sizeof name, "Vehicle%02d", index);
    return name;
}

// A drawn piece with no collider. The size is applied as the node's scale and the euler angles are
// in degrees.
inline Node Part(const std::string& name, const std::string& shape, const std::string& material,
                 const Vec3& pos, const Vec3& size, const Vec3& euler = Vec3(0)) {
    Node n(name);
    n.Pos(pos).Rot(engine::EulerToQuat(euler)).Scale(size);
    Visual(n, shape, material);
    return n;
}

// Like Part, but a box with softened edges; the bevel is passed separately from the scale.
inline Node RoundedPart(const std::string& name, const std::string& material, const Vec3& pos, const Vec3& size,
                        float bevel, const Vec3& euler = Vec3(0)) {
    Node n(name);
    n.Pos(pos).Rot(engine::EulerToQuat(euler)).Scale(size);
    RoundedVisual(n, material, bevel);
    return n;
}

// A wheel as drawn: a tyre (a fat torus round the axle, x), the rim and its hub, and two spokes
// that show it turning. `side` is -1 on the left, so the hub faces out.
inline Node WheelModel(const std::string& name, const Style& s, float side) {
    // The tyre widens with its radius: 0.38 gives 0.414 and the monster truck's 0.95 gives 0.585.
    const float r = s.wheelRadius, width = 0.3f + r * 0.3f;
    Node wheel(name);
    // The quarter turn about z lays the shape's own y axis along the axle, which is why the width
    // is the middle number of the size here and in the rim and hub.
    wheel.Child(Part("Tyre", "torus", "rubber", Vec3(0), {2 * r, width, 2 * r}, {0, 0, 90}));
    wheel.Child(Part("Rim", "cylinder", "chrome", {side * 0.02f, 0, 0}, {1.2f * r, width * 0.8f, 1.2f * r},
                     {0, 0, 90}));
    wheel.Child(Part("Hub", "cylinder", "rim_dark", {side * width * 0.42f, 0, 0}, {0.35f * r, 0.04f, 0.35f * r},
                     {0, 0, 90}));
    // Each spoke is one bar through the centre, so two of them, at 0 and 90 degrees about the
    // axle, make a cross of four arms.
    for (int k = 0; k < 2; ++k)
        wheel.Child(Part("Spoke" + std::to_string(k), "box", "rim_dark", {side * width * 0.41f, 0, 0},
                         {0.03f, 1.1f * r, 0.12f * r}, {static_cast<float>(90 * k), 0, 0}));
    return wheel;
}

// The drawn body of a vehicle of style `s`: a rounded lower body in its paint, a glasshouse with
// a painted roof, bumpers, a grille, headlights (lit at night) and tail lights (lit on braking),
// mirrors and the style's own parts. Nothing here collides: the collider is the tuning's box.
inline Node VehicleBody(const Design& d, const Style& s) {
    // Copied into strings so that the == tests below compare text and not pointers.
    const std::string style = d.style, paint = d.paint, accent = d.accent;
    // BuildVehicle and BuildPlayerVehicle repeat this formula; change all three together, or the
    // collider and the flames no longer line up with the body. A sedan's chassis runs from 0.15 to
    // 0.75, the monster truck's from 0.6 to 1.5.
    const float bottom = s.attachHeight - 0.3f;
    const float top = bottom + s.height;
    const float halfL = s.length / 2, halfW = s.width / 2;
    const bool pickup = style == "pickup", truck = style == "truck", buggy = style == "buggy";
    const bool van = style == "van", monster = style == "monster";
    Node body("Body");
    // The bevel is capped at 0.4 of the height so that it stays below half of a thin chassis: the
    // sport car's 0.45 gives 0.18, while the sedan's 0.6 would give 0.24 and is held at 0.22.
    body.Child(RoundedPart("Chassis", paint, {0, bottom + s.height / 2, 0}, {s.width, s.height, s.length},
                           std::min(0.22f, s.height * 0.4f)));
    // The glasshouse: rounding its short height slopes the windscreen and the rear window.
    const float cabinZ = pickup || truck ? s.length * 0.15f : (style == "sport" ? -s.length * 0.08f : -s.length * 0.04f);
    const float cabinW = s.width * (buggy ? 0.7f : 0.84f);
    // A buggy has no glasshouse; its frame and seat come from the "cage" accent further down, so a
    // buggy design needs that accent.
    if (!buggy) {
        // The glass starts 0.04 below the chassis top, which leaves no gap at the joint, and ends
        // exactly at top + cabinHeight.
        body.Child(RoundedPart("Cabin", "glass", {0, top + s.cabinHeight / 2 - 0.02f, cabinZ},
                               {cabinW, s.cabinHeight + 0.04f, s.cabinLength}, s.cabinHeight * 0.42f));
        // The panel rises 0.025 above the glass, so the two upper faces never coincide.
        body.Child(RoundedPart("Roof", paint, {0, top + s.cabinHeight - 0.01f, cabinZ - s.cabinLength * 0.04f},
                               {cabinW * 0.88f, 0.07f, s.cabinLength * 0.62f}, 0.03f));
        // Pillars between the windows.
        for (float x : {-1.0f, 1.0f})
            body.Child(Part(x < 0 ? "PillarL" : "PillarR", "box", paint,
                            {x * cabinW * 0.47f, top + s.cabinHeight * 0.5f, cabinZ},
                            {0.05f, s.cabinHeight * 0.9f, 0.09f}));
    }
    // Follows the body height on low cars (0.135 on the sport car) but stops at 0.18, so the
    // truck's bumper stays near its underside instead of climbing to 0.45.
    const float bumperY = bottom + std::min(0.18f, s.height * 0.3f);
    // +1 is the front, since vehicles face +z, and -1 the rear.
    for (float end : {-1.0f, 1.0f}) {
        body.Child(RoundedPart(end > 0 ? "FrontBumper" : "RearBumper", "bumper",
                               {0, bumperY, end * (halfL + 0.04f)}, {s.width * 0.96f, 0.22f, 0.2f}, 0.08f));
        for (float x : {-1.0f, 1.0f}) {
            const std::string sideName = x < 0 ? "L" : "R";
            // Centred just outside the end face, so a little over half of the lamp's depth stands
            // out of the body.
            const Vec3 at{x * s.width * 0.33f, bottom + s.height * 0.68f, end * (halfL + 0.005f)};
            if (end > 0)
                body.Child(RoundedPart("Headlight" + sideName, "headlight", at, {s.width * 0.22f, 0.13f, 0.06f}, 0.03f));
            else
                body.Child(RoundedPart("TailLight" + sideName, "brake_light", at, {s.width * 0.2f, 0.11f, 0.05f}, 0.02f));
        }
    }
    body.Child(RoundedPart("Grille", "rim_dark", {0, bottom + s.height * 0.5f, halfL + 0.01f},
                           {s.width * 0.36f, s.height * 0.3f, 0.04f}, 0.02f));
    // Mirrors sit near the front edge of the cabin, so they move with cabinZ.
    if (!buggy && !monster)
        for (float x : {-1.0f, 1.0f})
            body.Child(RoundedPart(x < 0 ? "MirrorL" : "MirrorR", paint,
                                   {x * (halfW + 0.08f), top + 0.12f, cabinZ + s.cabinLength * 0.42f},
                                   {0.16f, 0.11f, 0.2f}, 0.04f));
    const float cabinTop = top + s.cabinHeight;
    if (accent == "spoiler") {
        // The wing's underside is at top + 0.295 and the posts reach top + 0.31, so they end
        // inside it.
        body.Child(RoundedPart("Spoiler", "car_black", {0, top + 0.32f, -halfL + 0.22f}, {s.width * 0.9f, 0.05f, 0.38f},
                               0.02f));
        for (float x : {-1.0f, 1.0f})
            body.Child(Part(x < 0 ? "SpoilerPostL" : "SpoilerPostR", "box", "car_black",
                            {x * s.width * 0.3f, top + 0.16f, -halfL + 0.25f}, {0.06f, 0.3f, 0.12f}));
    } else if (accent == "stripes") {
        // The strips stand 0.009 above the paint; flush with it, the two surfaces would flicker
        // against each other.
        for (float x : {-0.16f, 0.16f})
            body.Child(Part(x < 0 ? "StripeL" : "StripeR", "box", "car_white", {x, top + 0.004f, 0},
                            {0.18f, 0.01f, s.length * 0.96f}));
    } else if (accent == "lightbar") {
        // The lamps' underside, cabinTop + 0.03, just clears the roof panel, which ends at
        // cabinTop + 0.025.
        body.Child(RoundedPart("LightRed", "light_red", {-0.3f, cabinTop + 0.1f, cabinZ}, {0.55f, 0.14f, 0.25f}, 0.05f));
        body.Child(RoundedPart("LightBlue", "neon_blue", {0.3f, cabinTop + 0.1f, cabinZ}, {0.55f, 0.14f, 0.25f}, 0.05f));
    } else if (accent == "sign") {
        body.Child(RoundedPart("TaxiSign", "neon_yellow", {0, cabinTop + 0.13f, cabinZ}, {0.8f, 0.25f, 0.3f}, 0.06f));
    } else if (accent == "cage") {
        // On a buggy the rails are held 1.0 above the chassis by posts; on a vehicle with a cabin
        // they lie 0.15 above its glass and need none.
        const float cageTop = buggy ? top + 1.0f : cabinTop + 0.15f;
        for (float x : {-1.0f, 1.0f}) {
            body.Child(Part(x < 0 ? "CageL" : "CageR", "box", "chrome", {x * s.width * 0.38f, cageTop, cabinZ},
                            {0.08f, 0.08f, s.cabinLength + 0.6f}));
            // The posts stand 0.05 inside the rail ends, and the front and rear pairs lean 12
            // degrees in opposite directions.
            if (buggy)
                for (float z : {-1.0f, 1.0f})
                    body.Child(Part(std::string("CagePost") + (x < 0 ? "L" : "R") + (z < 0 ? "B" : "F"), "box",
                                    "chrome", {x * s.width * 0.38f, (top + cageTop) / 2, cabinZ + z * (s.cabinLength / 2 + 0.25f)},
                                    {0.07f, cageTop - top, 0.07f}, {z * -12.0f, 0, 0}));
        }
        if (buggy) body.Child(RoundedPart("Seat", "rubber", {0, top + 0.25f, cabinZ - 0.2f}, {0.9f, 0.5f, 0.6f}, 0.1f));
    } else if (accent == "scoop") {
        body.Child(RoundedPart("Scoop", "car_black", {0, top + 0.08f, s.length * 0.24f}, {0.6f, 0.18f, 0.7f}, 0.06f));
    } else if (accent == "bullbar") {
        // The bar's back face is 0.16 ahead of the chassis, in front of the bumper, which ends at
        // 0.14.
        body.Child(RoundedPart("BullBar", "chrome", {0, bottom + s.height * 0.5f, halfL + 0.2f},
                               {s.width * 0.8f, 0.5f, 0.08f}, 0.04f));
    }
    if (pickup) {
        // An open bed: floor and three walls in the paint.
        const float bedZ = -s.length * 0.25f, bedL = s.length * 0.42f;
        // For the pickup's length of 5.2 the bed runs from z -2.39 to -0.21, just behind the
        // cabin, whose rear edge is at -0.12.
        body.Child(Part("BedFloor", "box", "rim_dark", {0, top + 0.02f, bedZ}, {s.width * 0.86f, 0.04f, bedL}));
        for (float x : {-1.0f, 1.0f})
            body.Child(RoundedPart(x < 0 ? "BedSideL" : "BedSideR", paint, {x * s.width * 0.45f, top + 0.2f, bedZ},
                                   {0.1f, 0.4f, bedL}, 0.03f));
        body.Child(RoundedPart("Tailgate", paint, {0, top + 0.2f, bedZ - bedL / 2}, {s.width * 0.9f, 0.4f, 0.1f}, 0.03f));
    }
    // One box slightly wider than the body, so it shows as a stripe on both sides.
    if (van)
        body.Child(Part("SideStripe", "box", "rim_dark", {0, bottom + s.height * 0.45f, 0},
                        {s.width + 0.01f, 0.08f, s.length * 0.8f}));
    if (truck) {
        body.Child(RoundedPart("Cargo", "metal", {0, top + 1.2f, -s.length * 0.15f}, {s.width, 2.4f, s.length * 0.65f}, 0.08f));
        // Larger than the cargo box by 0.01 on each side, so the paint shows all round it.
        body.Child(Part("CargoBand", "box", paint, {0, top + 2.1f, -s.length * 0.15f},
                        {s.width + 0.02f, 0.3f, s.length * 0.65f + 0.02f}));
    }
    if (monster)
        for (float x : {-1.0f, 1.0f})
            body.Child(RoundedPart(x < 0 ? "ArchL" : "ArchR", "rim_dark", {x * halfW, bottom + s.height * 0.3f, 0},
                                   {0.25f, 0.35f, s.length * 0.95f}, 0.08f));
    return body;
}

// The index must be 0 to 35, as it is used on kDesigns unchecked. The tree's origin is at y 0,
// below the chassis, and all heights are measured from there.
inline Node BuildVehicle(int index) {
    const Design& d = kDesigns[index];
    const Style& s = StyleNamed(d.style);
    const std::string name = VehicleName(index);
    const float step = static_cast<float>(index) * 0.012f; // later garage cars pull a little harder
    const float bottom = s.attachHeight - 0.3f;
    const float top = bottom + s.height;

    Node root(name);
    root.Tag("Player").Layer("Player");
    // The centre of mass is set 0.1 above the underside, at 0.25 for a sedan and so below its
    // suspension mounts at 0.45, which helps against rolling over.
    root.Add(J{{"type", "Rigidbody"},
               {"mass", s.mass},
               {"angularDrag", 1.0},
               {"centerOfMass", Vec({0, bottom + 0.1f, 0})}});
    // The box keeps its lower face on the chassis underside and takes in 60% of the cabin's
    // height: for a sedan it is 0.93 high, from 0.15 to 1.08, under a cabin that ends at 1.3.
    root.Add(J{{"type", "BoxCollider"},
               {"center", Vec({0, bottom + (s.height + s.cabinHeight * 0.6f) / 2, 0})},
               {"size", Vec({s.width, s.height + s.cabinHeight * 0.6f, s.length})}});
    J wheels = J::array(), models = J::array();
    const char* const wheelNames[] = {"WheelFL", "WheelFR", "WheelRL", "WheelRR"};
    // Odd wheels are on the right (+x) and the first two are in front, which matches the order of
    // wheelNames. A sedan's wheels stand at x ±0.8 and z ±1.4.
    for (int w = 0; w < 4; ++w) {
        const float x = (w % 2 ? 1.0f : -1.0f) * (s.width / 2 - 0.15f);
        const float z = (w < 2 ? 1.0f : -1.0f) * (s.length / 2 - 0.8f);
        // The physics gets the suspension mount, not the wheel's resting place; the drawn wheel
        // below uses the same x and z but sits lower by `rest`.
        wheels.push_back(J{{"position", Vec({x, s.attachHeight, z})}, {"front", w < 2}});
        // Entry w must name the model of wheel w, so both arrays are filled in the same pass.
        models.push_back(name + "/Wheels/" + wheelNames[w]);
    }
    // The step raises drive force in full and top speed and grip by half. Vehicle 26, a sedan, has
    // a step of 0.312: speed 36 becomes 41.62, force 7800 becomes 10234 and grip 2.0 becomes 2.16.
    // Braking depends on mass alone, so sedans 0 and 26 brake alike.
    root.Add(J{{"type", "VehicleController"},
               {"maxSpeedForward", Round(s.topSpeed * (1 + step / 2), 2)},
               {"maxSpeedReverse", 10.0},
               {"maxDriveForce", Round(s.mass * s.accel * (1 + step), 0)},
               {"maxBrakeForce", Round(s.mass * 9.0f, 0)},
               {"handbrakeForce", Round(s.mass * 6.0f, 0)},
               {"maxSteerAngle", s.steer},
               {"driveType", s.drive},
               {"wheelRadius", s.wheelRadius},
               {"suspensionRestLength", s.rest},
               {"frictionSlip", Round(s.grip + step / 2, 2)},
               {"wheels", wheels},
               {"wheelModels", models}});
    root.Add(J{{"type", "AudioSource"}, {"clip", "engine_run"}, {"loop", true}, {"volume", 0.6}});

    // 0: the parachute (shown in the drop), 1: the camera pivot, 2: the celebration.
    Node parachute("Parachute");
    parachute.Active(false);
    parachute.Child(Part("Canopy", "sphere", "cloth", {0, 6.5f, 0}, {7.0f, 2.2f, 7.0f}));
    for (int l = 0; l < 4; ++l)
        parachute.Child(Part("Line" + std::to_string(l), "box", "metal",
                             {(l % 2 ? 1.0f : -1.0f) * 1.6f, top + 2.6f, (l < 2 ? 1.0f : -1.0f) * 1.2f},
                             {0.05f, 5.0f, 0.05f}));
    // The parachute, camera pivot and celebration are known by their place among the children, so
    // a new child belongs after these three.
    root.Child(parachute);
    // For a sedan this is 1.35 up at the middle; for the monster truck 2.5 up and 2.3 behind it.
    root.Child(Node("CameraPivot").Pos(parts::CameraPivotAt(s, top)));
    Node celebration("Celebration");
    celebration.Active(false);
    celebration.Child(
        Part("Flag", "box", "checker_flag", {0, top + 1.6f, -s.length / 2 + 0.4f}, {1.2f, 0.8f, 0.05f}));
    celebration.Child(
        Part("Pole", "cylinder", "metal", {-0.6f, top + 1.0f, -s.length / 2 + 0.4f}, {0.06f, 2.0f, 0.06f}));
    // Builds paths from the vehicle's name to "Celebration" and to the wheels, so it relies on the
    // node names used in this function.
    parts::DecorateCelebration(celebration, name, s);
    root.Child(celebration);

    root.Child(VehicleBody(d, s));

    Node wheelGroup("Wheels");
    for (int w = 0; w < 4; ++w) {
        const float x = (w % 2 ? 1.0f : -1.0f) * (s.width / 2 - 0.15f);
        const float z = (w < 2 ? 1.0f : -1.0f) * (s.length / 2 - 0.8f);
        // The drawn wheel hangs `rest` below its mount, and the side passed in turns the hub
        // outwards: -1 for the left wheels, 1 for the right.
        wheelGroup.Child(WheelModel(wheelNames[w], s, w % 2 ? 1.0f : -1.0f).Pos({x, s.attachHeight - s.rest, z}));
    }
    root.Child(wheelGroup);
    return root;
}

// A garage vehicle as the player drives it: the trigger and collision dispatcher, the driving
// aids, the nitro with its afterburners, and the save-point recorder on top of the body.
inline Node BuildPlayerVehicle(int index) {
    // The finished basic vehicle comes first; what follows only appends components and children,
    // so the places of its first children are kept.
    Node root = BuildVehicle(index);
    const Design& d = kDesigns[index];
    const Style& s = StyleNamed(d.style);
    const std::string name = VehicleName(index);
    const float bottom = s.attachHeight - 0.3f;
    root.Add(J{{"type", "moneyadd"}});
    root.Add(J{{"type", "VehicleAids"}});
    // A wide view shows the road ahead with the car small at the bottom; boosting widens it more.
    root.Add(J{{"type", "VehicleNitro1"},
               {"startLook", 66},
               {"EndLook", 80},
               {"Car1AfterBurner1", name + "/AfterBurnerL"},
               {"Car1AfterBurner2", name + "/AfterBurnerR"},
               {"nitroparticles", name + "/NitroEffect"}});
    root.Add(J{{"type", "reset"}});
    // Hidden until wanted, and named as the nitro component's paths expect. The quarter turn about
    // x lays each capsule along the car, behind the tail.
    for (float side : {-1.0f, 1.0f})
        root.Child(Node(side < 0 ? "AfterBurnerL" : "AfterBurnerR")
                       .Active(false)
                       .Child(Part("Flame", "capsule", "neon_blue",
                                   {side * s.width * 0.3f, bottom + 0.3f, -s.length / 2 - 0.5f},
                                   {0.3f, 0.9f, 0.3f}, {90, 0, 0})));
    Node effect("NitroEffect");
    effect.Active(false).Pos({0, bottom + 0.4f, -s.length / 2 - 1.0f});
    effect.Add(J{{"type", "ParticleSystem"}});
    // Adds components to the root and a material change to the effect, which is then complete
    // before it is hung on the vehicle.
    parts::AddVehicleParts(root, effect);
    root.Child(effect);
    return root;
}

// Returns the names in index order, so names[i] belongs to vehicle i. Missing parent folders are
// created, and an existing folder is no error.
inline std::vector<std::string> BuildVehicles(const std::filesystem::path& content) {
    const auto out = content / "vehicles";
    std::filesystem::create_directories(out);
    std::vector<std::string> names;
    // The count must equal the size of kDesigns, which BuildVehicle indexes.
    for (int i = 0; i < 36; ++i) {
        names.push_back(VehicleName(i));
        // Each file holds an array with the vehicle's root as its single element.
        WriteDocument((out / (names.back() + ".json")).string(), J::array({BuildPlayerVehicle(i).json()}));
    }
    return names;
}

} // namespace levelgen
