/*
 * Builds a display copy of a vehicle when the showroom object wakes. Awake asks for the prefab of
 * the named vehicle, which is derived from the loaded vehicle document by filtering its child tree
 * and is then kept in a process-wide cache. The result is instantiated under the component's own
 * transform, so it moves with the showroom object.
 */
#include "frontend/ShowroomModel.h"

#include "engine/content/Resources.h"
#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/core/Guarded.h"

#include <map>
#include <memory>

namespace frontend {

namespace {

// An inactive object rules out its whole subtree, because the test comes before the children are
// searched. Otherwise one ShapeRenderer at any depth is enough.
bool ShowsSomething(const engine::Value& object) {
    if (object.value("active", true) == false) return false;
    if (const auto components = object.find("components"); components != object.end())
        for (const engine::Value& c : *components)
            if (c.value("type", "") == "ShapeRenderer") return true;
    if (const auto children = object.find("children"); children != object.end())
        for (const engine::Value& child : *children)
            if (ShowsSomething(child)) return true;
    return false;
}

// The vehicle's root without its components, tag and layer, keeping the children that show.
engine::Value ShowroomDocument(const engine::Value& vehicle) {
    const engine::Value& objects = vehicle.at("objects");
    if (!objects.is_array() || objects.empty()) throw engine::BadValue("the vehicle has no object");
    engine::Value root = engine::Value::object();
    root["name"] = objects[0].at("name");
    engine::Value children = engine::Value::array();
    // The filter works on the root's direct children only: one that passes is copied whole, with
    // its components and all its descendants, even those that would fail the test themselves.
    if (const auto list = objects[0].find("children"); list != objects[0].end())
        for (const engine::Value& child : *list)
            if (ShowsSomething(child)) children.push_back(child);
    root["children"] = std::move(children);
    return engine::Value{{"objects", engine::Value::array({std::move(root)})}};
}

// Each vehicle's showroom document, made once per loaded vehicle file.
engine::Prefab ShowroomPrefab(const std::string& name) {
    struct Made {
        engine::Prefab source, showroom;
    };
    static std::map<std::string, Made> made;
    engine::Prefab source = engine::Resources::Load(name);
    Made& entry = made[name];
    // A different source means the first request for this name or a newly loaded file. The entry
    // is replaced only after the document is built, so if building throws, the next call tries
    // again.
    if (entry.source != source) {
        auto doc = std::make_shared<engine::ContentDocument>();
        doc->file = source->file;
        doc->value = ShowroomDocument(source->value);
        entry = {source, std::move(doc)};
    }
    return entry.showroom;
}

} // namespace

void ShowroomModel::Awake() {
    engine::Guarded("ShowroomModel", [&] { engine::Instantiate(ShowroomPrefab(vehicle), &transform()); });
}

} // namespace frontend
