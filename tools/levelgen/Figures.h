#pragma once

#include "Shapes.h"

#include <array>
#include <string>
#include <vector>

// People: a jointed figure of the unit shapes (head, torso, two-part arms and legs on hip, knee,
// shoulder and elbow joints) in the looks of the chain's characters, pedestrians whose limbs
// become a ragdoll, and a rider on a parked motorbike. The figure's origin is at its feet, it
// faces +Z, and its joints are named as the walk cycle and the rider's limbs expect.
namespace levelgen {

struct Look {
    std::string skin, shirt, trousers, hair, shoes;
    bool cap = false; // a peaked cap instead of bare hair
};

// The six characters of the chain, each dressed apart, then a few passers-by.
inline const std::array<Look, 6> kHeroLooks{{
    {"skin", "car_red", "cloth", "car_black", "car_black", false},
    {"skin", "car_yellow", "car_black", "wood", "car_white", true},
    {"skin", "car_green", "car_silver", "car_black", "car_black", false},
    {"skin", "car_purple", "cloth", "car_orange", "car_white", false},
    {"skin", "car_white", "car_blue", "car_black", "car_black", true},
    {"skin", "car_orange", "car_black", "wood", "car_black", false},
}};
inline const std::array<Look, 4> kPasserbyLooks{{
    {"skin", "car_taxi", "cloth", "car_black", "car_black", false},
    {"skin", "car_blue", "car_silver", "wood", "car_white", false},
    {"skin", "car_police", "car_black", "car_black", "car_black", true},
    {"skin", "car_green", "wood", "car_orange", "car_black", false},
}};

// What a figure's segments carry besides their look: the ragdoll's bodies and joints.
struct Rigging {
    bool ragdoll = false;
    std::string base; // path of the figure's "Body" object from the file's root, for the joints
};

namespace figure_detail {

inline const engine::Quat kNone(1, 0, 0, 0);

// A segment's visible part, solid when it is a ragdoll's limb.
inline Node Part(const std::string& name, const std::string& shape, const std::string& material,
                 const Vec3& pos, const Vec3& size, bool solid) {
    Node n = Block(name, shape, material, pos, kNone, size, false);
    if (solid) n.Add(J{{"type", "BoxCollider"}, {"enabled", false}, {"friction", 1.2}});
    return n;
}

// How far a limb swings from its standing pose and turns about itself (degrees), so a struck
// figure folds as a body does rather than with limbs turning through each other.
struct JointRange {
    float swing, twist;
};
inline constexpr JointRange kWaist{35, 25}, kShoulder{85, 40}, kElbow{80, 10}, kHip{65, 20}, kKnee{80, 8};

// A joint: on a ragdoll it is a body of its own hanging from `parentBody` at its origin.
inline Node Joint(const std::string& name, const Vec3& pos, const Rigging& rig, const std::string& parentBody,
                  float mass, JointRange range = {}) {
    Node n(name);
    n.Pos(pos);
    if (!rig.ragdoll) return n;
    n.Add(J{{"type", "Rigidbody"}, {"mass", mass}, {"isKinematic", true}, {"drag", 0.3}, {"angularDrag", 3}});
    if (!parentBody.empty())
        n.Add(J{{"type", "CharacterJoint"},
                {"connectedBody", rig.base + "/" + parentBody},
                {"swingLimit", range.swing},
                {"twistLimit", range.twist}});
    return n;
}

inline Node Arm(bool left, const Look& look, const Rigging& rig) {
    const std::string side = left ? "Left" : "Right";
    const float x = left ? -0.255f : 0.255f;
    const std::string shoulderPath = "Hips/Chest/" + side + "Shoulder";
    Node shoulder = Joint(side + "Shoulder", {x, 0.46f, 0}, rig, "Hips/Chest", 3, kShoulder);
    shoulder.Child(
        Part("UpperArm", "capsule", look.shirt, {0, -0.15f, 0}, {0.12f, 0.34f, 0.12f}, rig.ragdoll));
    Node elbow = Joint(side + "Elbow", {0, -0.3f, 0}, rig, shoulderPath, 2, kElbow);
    elbow.Child(Part("Forearm", "capsule", look.skin, {0, -0.13f, 0}, {0.1f, 0.3f, 0.1f}, rig.ragdoll));
    elbow.Child(Node(side + "Hand")
                    .Pos({0, -0.29f, 0})
                    .Child(Block("Fist", "sphere", look.skin, {0, 0, 0}, kNone, Vec3(0.1f), false)));
    shoulder.Child(elbow);
    return shoulder;
}

inline Node Leg(bool left, const Look& look, const Rigging& rig) {
    const std::string side = left ? "Left" : "Right";
    const float x = left ? -0.1f : 0.1f;
    const std::string hipPath = "Hips/" + side + "Hip";
    Node hip = Joint(side + "Hip", {x, -0.04f, 0}, rig, "Hips", 7, kHip);
    hip.Child(Part("Thigh", "capsule", look.trousers, {0, -0.21f, 0}, {0.16f, 0.48f, 0.16f}, rig.ragdoll));
    Node knee = Joint(side + "Knee", {0, -0.44f, 0}, rig, hipPath, 4, kKnee);
    knee.Child(Part("Shin", "capsule", look.trousers, {0, -0.2f, 0}, {0.13f, 0.44f, 0.13f}, rig.ragdoll));
    knee.Child(
        Node(side + "Foot")
            .Pos({0, -0.42f, 0})
            .Child(Block("Shoe", "box", look.shoes, {0, 0.0f, 0.05f}, kNone, {0.12f, 0.08f, 0.26f}, false)));
    hip.Child(knee);
    return hip;
}

} // namespace figure_detail

// The jointed body, "Body" with its joints under "Hips". Height about 1.8 m.
// `lean` tips the upper body forward (degrees).
inline Node Humanoid(const Look& look, const Rigging& rig = {}, float lean = 0) {
    using namespace figure_detail;
    Node body("Body");
    Node hips = Joint("Hips", {0, 0.95f, 0}, rig, "", 12);
    hips.Child(Part("Pelvis", "box", look.trousers, {0, 0, 0}, {0.34f, 0.16f, 0.2f}, rig.ragdoll));
    Node chest = Joint("Chest", {0, 0.08f, 0}, rig, "Hips", 22, kWaist);
    if (lean != 0) chest.Rot(engine::EulerToQuat({lean, 0, 0}));
    chest.Child(Part("Torso", "box", look.shirt, {0, 0.25f, 0}, {0.42f, 0.5f, 0.23f}, rig.ragdoll));
    chest.Child(Block("Neck", "cylinder", look.skin, {0, 0.53f, 0}, kNone, {0.1f, 0.08f, 0.1f}, false));
    chest.Child(Part("Head", "sphere", look.skin, {0, 0.68f, 0.01f}, {0.23f, 0.26f, 0.24f}, rig.ragdoll));
    chest.Child(Block("Nose", "sphere", look.skin, {0, 0.67f, 0.13f}, kNone, {0.04f, 0.05f, 0.04f}, false));
    for (const float x : {-0.05f, 0.05f})
        chest.Child(Block(x < 0 ? "LeftEye" : "RightEye", "sphere", "car_black", {x, 0.71f, 0.115f}, kNone,
                          Vec3(0.035f), false));
    if (look.cap) {
        chest.Child(Block("Cap", "sphere", look.hair, {0, 0.76f, 0}, kNone, {0.25f, 0.14f, 0.26f}, false));
        chest.Child(Block("Peak", "box", look.hair, {0, 0.74f, 0.14f}, kNone, {0.2f, 0.02f, 0.1f}, false));
    } else {
        chest.Child(
            Block("Hair", "sphere", look.hair, {0, 0.75f, -0.015f}, kNone, {0.245f, 0.17f, 0.255f}, false));
    }
    chest.Child(Arm(true, look, rig));
    chest.Child(Arm(false, look, rig));
    hips.Child(chest);
    hips.Child(Leg(true, look, rig));
    hips.Child(Leg(false, look, rig));
    body.Child(hips);
    return body;
}

// The walk cycle of a humanoid under `figure` (the path of the object holding "Body"), paced by
// the animator at `animator`.
inline J WalkCycleOf(const std::string& figure, const std::string& animator) {
    const std::string h = figure + "/Body/Hips/";
    return J{{"type", "WalkCycle"},
             {"animator", animator},
             {"hips", figure + "/Body/Hips"},
             {"leftHip", h + "LeftHip"},
             {"rightHip", h + "RightHip"},
             {"leftKnee", h + "LeftHip/LeftKnee"},
             {"rightKnee", h + "RightHip/RightKnee"},
             {"leftShoulder", h + "Chest/LeftShoulder"},
             {"rightShoulder", h + "Chest/RightShoulder"},
             {"leftElbow", h + "Chest/LeftShoulder/LeftElbow"},
             {"rightElbow", h + "Chest/RightShoulder/RightElbow"}};
}

// A passer-by at `at` facing `yaw`, under `parentPath`. Touched by the player's vehicle (its
// capsule trigger is tagged "Public") its limbs go limp.
inline Node Pedestrian(const std::string& name, const std::string& parentPath, const Look& look,
                       const Vec3& at, float yaw) {
    const std::string path = parentPath + "/" + name;
    Node n(name);
    n.Tag("Public").Pos(at).Yaw(yaw);
    n.Add(J{{"type", "CapsuleCollider"},
            {"isTrigger", true},
            {"radius", 0.4},
            {"height", 1.8},
            {"center", Vec(Vec3(0, 0.9f, 0))}});
    n.Add(J{{"type", "Characterragedill"}, {"player", path + "/Body"}});
    n.Child(Humanoid(look, {true, path + "/Body"}));
    return n;
}

// A motorbike standing on its stand with a rider holding the grips and resting on the footrests.
inline Node ParkedBiker(const std::string& name, const std::string& parentPath, const Vec3& at, float yaw) {
    using figure_detail::kNone;
    const std::string path = parentPath + "/" + name;
    Node bike(name);
    bike.Pos(at).Yaw(yaw);
    const engine::Quat wheelTurn = engine::EulerToQuat({0, 0, 90});
    for (const float z : {-0.72f, 0.72f}) {
        bike.Child(Block(z < 0 ? "RearWheel" : "FrontWheel", "cylinder", "rubber", {0, 0.34f, z}, wheelTurn,
                         {0.68f, 0.16f, 0.68f}, false));
        bike.Child(Block(z < 0 ? "RearHub" : "FrontHub", "cylinder", "chrome", {0, 0.34f, z}, wheelTurn,
                         {0.3f, 0.18f, 0.3f}, false));
    }
    bike.Child(Block("Frame", "box", "car_red", {0, 0.62f, 0}, engine::EulerToQuat({-8, 0, 0}),
                     {0.24f, 0.3f, 1.1f}, false));
    bike.Child(Block("Tank", "sphere", "car_red", {0, 0.86f, 0.28f}, kNone, {0.32f, 0.24f, 0.5f}, false));
    bike.Child(Block("Seat", "box", "car_black", {0, 0.86f, -0.22f}, kNone, {0.28f, 0.1f, 0.55f}, false));
    bike.Child(Block("Fork", "box", "chrome", {0, 0.68f, 0.62f}, engine::EulerToQuat({-24, 0, 0}),
                     {0.08f, 0.7f, 0.08f}, false));
    bike.Child(
        Block("Handlebar", "cylinder", "chrome", {0, 1.03f, 0.5f}, wheelTurn, {0.05f, 0.7f, 0.05f}, false));
    bike.Child(Block("Headlight", "sphere", "light_amber", {0, 0.92f, 0.74f}, kNone, Vec3(0.16f), false));
    bike.Child(Block("Exhaust", "cylinder", "chrome", {0.18f, 0.36f, -0.4f}, engine::EulerToQuat({90, 0, 0}),
                     {0.09f, 0.6f, 0.09f}, false));

    // The rider sits on the seat leaning forward; the goals are where hands and feet belong.
    Node rider("Rider");
    rider.Pos({0, 0.0f, -0.2f});
    rider.Add(J{{"type", "Animator"}, {"controller", "Rider"}, {"parameters", J{{"Speed", 0.0}}}});
    rider.Add(J{{"type", "Biker"},
                {"animator", path + "/Rider"},
                {"leftHandkIK", path + "/Goals/LeftGrip"},
                {"rightHandkIK", path + "/Goals/RightGrip"},
                {"leftFootIK", path + "/Goals/LeftPeg"},
                {"rightFootIK", path + "/Goals/RightPeg"}});
    Node body = Humanoid({"skin", "car_black", "car_blue", "car_white", "car_black", true}, {}, 40);
    rider.Child(body);
    bike.Child(rider);
    Node goals("Goals");
    const engine::Quat grip = engine::EulerToQuat({0, 0, 0});
    goals.Child(Node("LeftGrip").Pos({-0.3f, 1.03f, 0.5f}).Rot(grip));
    goals.Child(Node("RightGrip").Pos({0.3f, 1.03f, 0.5f}).Rot(grip));
    goals.Child(Node("LeftPeg").Pos({-0.2f, 0.32f, -0.05f}));
    goals.Child(Node("RightPeg").Pos({0.2f, 0.32f, -0.05f}));
    bike.Child(goals);
    return bike;
}

// The people along a map's roads, placed from its route: passers-by standing near the road's
// edge on level stretches (where a driver can meet them), and a rider on a parked motorbike
// beside the road just after the start.
inline Node Roadside(const std::string& map, const J& level) {
    constexpr std::size_t kEvery = 9; // route points between passers-by
    constexpr int kPassersBy = 6;
    const J* route = nullptr;
    for (const J& c : level.at("components"))
        if (c.at("type") == "LevelRoute") route = &c;
    if (!route) throw std::runtime_error(map + ": no route to place its people along");
    const J& points = route->at("points");
    const J& widths = route->at("widths");
    auto at = [&](std::size_t i) {
        const J& p = points.at(i);
        return Vec3(p[0].get<float>(), p[1].get<float>() - 0.5f, p[2].get<float>());
    };
    const std::string base = map + "/Roadside";
    Node people("Roadside");
    int placed = 0;
    for (std::size_t i = kEvery; i + 1 < points.size() && placed < kPassersBy; i += kEvery) {
        const Vec3 here = at(i), next = at(i + 1);
        if (std::abs(next.y - here.y) > 0.05f || std::abs(here.y) > 0.5f) continue; // ramps and bridges
        const Vec3 along = glm::normalize(Vec3(next.x - here.x, 0, next.z - here.z));
        const Vec3 right(along.z, 0, -along.x);
        const float side = placed % 2 == 0 ? 1.0f : -1.0f;
        const float half = widths.at(i).get<float>() * 0.5f;
        const Vec3 spot = here + right * side * (half - 2.0f);
        const float yaw = engine::YawOf(-right * side); // facing across the road
        const std::string name = "Pedestrian" + std::to_string(placed);
        people.Child(Pedestrian(
            name, base, kPasserbyLooks[static_cast<std::size_t>(placed) % kPasserbyLooks.size()], spot, yaw));
        ++placed;
    }
    const Vec3 first = at(1), second = at(2);
    const Vec3 along = glm::normalize(Vec3(second.x - first.x, 0, second.z - first.z));
    const Vec3 right(along.z, 0, -along.x);
    const float half = widths.at(1).get<float>() * 0.5f;
    people.Child(
        ParkedBiker("ParkedBiker", base, first + right * (half + 3.0f), engine::YawOf(along) + 25.0f));
    return people;
}

} // namespace levelgen
