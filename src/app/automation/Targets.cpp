/*
 * Turns the names and paths in automation requests into live objects, components and types, and
 * writes an object out as a JSON value. ResolveTarget builds on the other functions: a plain
 * string goes through the singleton table and then a scene search, while a path with a component
 * goes through ObjectAt and GetComponent. What cannot be resolved ends in a RequestError, so a
 * returned Target has its object set.
 */
#include "app/automation/Targets.h"

#include "app/automation/Args.h"
#include "engine/core/Engine.h"
#include "engine/core/TypeInfo.h"

#include <map>

namespace app {
namespace {

// Held inside a function so that the table exists at its first use, even if a static initializer
// in another file registers a singleton early.
std::map<std::string, std::function<engine::Component*()>, std::less<>>& Singletons() {
    static std::map<std::string, std::function<engine::Component*()>, std::less<>> table;
    return table;
}

// The first component of the object publishing a field of this name, written as JSON.
const engine::Value* FirstField(const engine::GameObject& object, const char* field, engine::Value& out) {
    for (const auto& c : object.components()) {
        // A component about to be destroyed is passed over, as in Describe's component list, so
        // the two agree.
        if (c->destroyRequested()) continue;
        if (const engine::Field* f = c->typeInfo().FindField(field)) {
            out = f->write(*c);
            return &out;
        }
    }
    return nullptr;
}

} // namespace

engine::GameObject& ObjectAt(engine::Engine& engine, std::string_view path) {
    if (path.empty()) throw RequestError("'path' must not be empty");
    engine::GameObject* object = engine.FindPath(path);
    if (!object) throw RequestError("no object at '" + std::string(path) + "'");
    return *object;
}

engine::Value Describe(const engine::GameObject& object) {
    const engine::Transform& t = object.transform();
    engine::Value components = engine::Value::array();
    for (const auto& c : object.components())
        if (!c->destroyRequested()) components.push_back(c->typeInfo().name);
    engine::Value d = {
        {"exists", true},
        {"name", object.name},
        {"path", engine::PathOf(object)},
        {"activeSelf", object.activeSelf()},
        {"activeInHierarchy", object.activeInHierarchy()},
        {"tag", object.tag()},
        {"layer", object.layer()},
        {"position", engine::Encode(t.position())},
        {"rotation", engine::Encode(t.rotation())},
        {"components", std::move(components)},
    };
    // The next three keys appear only when a component publishes the field, so an absent key means
    // there is no such field. Note that fillAmount is answered as "fill".
    engine::Value v;
    if (FirstField(object, "text", v)) d["text"] = v;
    if (FirstField(object, "interactable", v)) d["interactable"] = v;
    if (FirstField(object, "fillAmount", v)) d["fill"] = v;
    return d;
}

const engine::TypeInfoBase& TypeNamed(std::string_view name) {
    const engine::TypeInfoBase* type = engine::TypeRegistry::Global().Find(name);
    if (!type) throw RequestError("unknown component type '" + std::string(name) + "'");
    return *type;
}

Target ResolveTarget(engine::Engine& engine, const engine::Value& target) {
    Target out;
    if (target.is_string()) {
        const std::string name = target.get<std::string>();
        // Looked up first so that a misspelt type is reported as unknown, not as missing from the
        // scene.
        const engine::TypeInfoBase& type = TypeNamed(name);
        // The getter is called afresh for each request, so no instance is remembered here. A null
        // answer leads to the same search as a type without an entry.
        if (const auto it = Singletons().find(name); it != Singletons().end()) out.component = it->second();
        if (!out.component) out.component = engine.FindObjectOfType(type);
        if (!out.component) throw RequestError("no active " + name + " in the scene");
        out.object = &out.component->gameObject();
        out.description = name;
        return out;
    }
    // The order of the tests matters: a key is read only once target is known to be an object that
    // holds it.
    if (!target.is_object() || !target.contains("path") || !target["path"].is_string() ||
        !target.contains("component") || !target["component"].is_string())
        throw RequestError("'target' must be a component type name or {\"path\": .., \"component\": ..}");
    const std::string path = target["path"].get<std::string>();
    const std::string component = target["component"].get<std::string>();
    out.object = &ObjectAt(engine, path);
    out.description = component + " on " + engine::PathOf(*out.object);
    // Handled before TypeNamed because the name stands for the object itself here. Callers must
    // expect a null component.
    if (component == "GameObject") return out;
    out.component = out.object->GetComponent(TypeNamed(component));
    if (!out.component) throw RequestError("the object at '" + path + "' has no " + component);
    return out;
}

void RegisterSingleton(std::string typeName, std::function<engine::Component*()> instance) {
    // Registering a type name again replaces its earlier getter.
    Singletons()[std::move(typeName)] = std::move(instance);
}

} // namespace app
