/*
 * Builds a stripped copy of a vehicle prefab and moves it along a recorded path while a live run
 * plays. The constructor loads the prefab named by the recording, reduces it through GhostLook and
 * LookOf, instantiates the result and registers the ghost as an engine system. After each update,
 * the fixed steps passed since construction pick two neighbouring path points and the pose is
 * blended between them. The position in the path only moves forward, so one Ghost serves one run
 * from its start.
 */
#include "app/replay/Ghost.h"

#include "app/replay/RunRecorder.h"
#include "engine/content/Resources.h"

#include <glm/gtc/quaternion.hpp>

#include <memory>

namespace app::replay {
namespace {

// Copies by allow-list, so a new component type stays out of the ghost until it is named here. A
// child that is inactive or has a "prefab" key is dropped with its whole subtree.
engine::Value LookOf(const engine::Value& node, float opacity) {
    engine::Value out = {{"name", node.value("name", std::string("Part"))}};
    if (const auto t = node.find("transform"); t != node.end()) out["transform"] = *t;
    engine::Value shapes = engine::Value::array();
    if (const auto list = node.find("components"); list != node.end() && list->is_array())
        for (const engine::Value& c : *list)
            if (c.is_object() && c.value("type", std::string()) == "ShapeRenderer") {
                engine::Value shape = c;
                shape["castShadows"] = false;
                // Scaled rather than replaced: at opacity 0.4 a shape of 0.5 ends at 0.2, and one
                // without the field at 0.4.
                shape["opacity"] = opacity * shape.value("opacity", 1.0f);
                shapes.push_back(std::move(shape));
            }
    if (!shapes.empty()) out["components"] = std::move(shapes);
    engine::Value children = engine::Value::array();
    if (const auto list = node.find("children"); list != node.end() && list->is_array())
        for (const engine::Value& child : *list)
            if (child.is_object() && child.value("active", true) && !child.contains("prefab"))
                children.push_back(LookOf(child, opacity));
    if (!children.empty()) out["children"] = std::move(children);
    return out;
}

} // namespace

// Only the first entry of "objects" is used. Without a usable one the result is a bare object that
// can be moved but has no shapes.
engine::Value GhostLook(const engine::Value& vehiclePrefab, float opacity) {
    const auto objects = vehiclePrefab.find("objects");
    if (objects == vehiclePrefab.end() || !objects->is_array() || objects->empty() ||
        !objects->front().is_object())
        return {{"objects", engine::Value::array({{{"name", "Ghost"}}})}};
    engine::Value root = LookOf(objects->front(), opacity);
    root["name"] = "Ghost";
    root.erase("transform"); // placed on the path each frame
    return {{"objects", engine::Value::array({root})}};
}

Ghost::Ghost(engine::Engine& engine, const Recording& best)
    : engine_(engine), path_(best.path), startFixedTime_(engine.time().fixedTime) {
    engine::Value look = {{"objects", engine::Value::array({{{"name", "Ghost"}}})}};
    if (!best.vehicle.empty())
        if (const engine::Prefab vehicle = engine::Resources::TryLoad(best.vehicle))
            look = GhostLook(vehicle->value, kOpacity);
    const auto prefab = std::make_shared<const engine::ContentDocument>(
        engine::ContentDocument{"<ghost of " + best.vehicle + ">", std::move(look)});
    engine::GameObject& ghost = engine::Instantiate(prefab);
    object_ = &ghost;
    if (!path_.empty()) ghost.transform().SetPositionAndRotation(path_.front().position, path_.front().rotation);
    engine_.AddSystem(*this);
}

Ghost::~Ghost() { engine_.RemoveSystem(*this); }

// Between the two path points around the live run's fixed steps, so the ghost is where the best
// run's vehicle was at the same moment of its run.
void Ghost::AfterUpdate() {
    engine::GameObject* ghost = object_.getOrNull();
    if (!ghost || path_.empty()) return;
    const std::uint32_t steps = StepsSince(engine_, startFixedTime_);
    // A frame may cover several fixed steps or none, hence a loop. With points at steps 0, 10 and
    // 20 and 12 steps passed, it stops at segment 1.
    while (segment_ + 1 < path_.size() && path_[segment_ + 1].step <= steps)
        ++segment_;
    const PathPoint& a = path_[segment_];
    // Holds the last pose once the path ends and the first pose before its step; the second test
    // also keeps the unsigned subtraction below from wrapping.
    if (segment_ + 1 >= path_.size() || steps <= a.step) {
        ghost->transform().SetPositionAndRotation(a.position, a.rotation);
        return;
    }
    const PathPoint& b = path_[segment_ + 1];
    // Here a.step < steps < b.step, so the divisor is positive: step 12 between points at 10 and
    // 20 gives 0.2.
    const float f = static_cast<float>(steps - a.step) / static_cast<float>(b.step - a.step);
    ghost->transform().SetPositionAndRotation(glm::mix(a.position, b.position, f),
                                              glm::slerp(a.rotation, b.rotation, f));
}

} // namespace app::replay
