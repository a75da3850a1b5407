#pragma once

#include "engine/core/Value.h"

#include <functional>
#include <string>
#include <string_view>

namespace engine {
class Component;
class Engine;
class GameObject;
class TypeInfoBase;
} // namespace engine

namespace app {

// The object at "/Root/Child" (from the scene's roots, kept objects included) or the first object
// of a bare name; throws RequestError when there is none.
engine::GameObject& ObjectAt(engine::Engine& engine, std::string_view path);

// What `find` answers for an object: exists, name, path, activeSelf, activeInHierarchy, tag,
// layer, position, rotation, components, and text, interactable and fill from components that
// publish those fields.
engine::Value Describe(const engine::GameObject& object);

// A component type by name; throws RequestError when there is none.
const engine::TypeInfoBase& TypeNamed(std::string_view name);

// A target is a component type name (its singleton, else the first active component of that
// type) or {"path": .., "component": ..}. {"path": .., "component": "GameObject"} names the
// object itself: `component` stays null.
struct Target {
    engine::Component* component = nullptr;
    engine::GameObject* object = nullptr;
    std::string description; // "GameManager" or "GameManager on /Game" for messages
};
Target ResolveTarget(engine::Engine& engine, const engine::Value& target);

// Where a component type's singleton lives (its static instance field), for types that have one.
// `instance` returns the live instance or nullptr; nullptr falls back to the search.
void RegisterSingleton(std::string typeName, std::function<engine::Component*()> instance);

} // namespace app
