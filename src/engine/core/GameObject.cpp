/*
 * Implements a scene object's state changes, its ownership of components and the lookups by type
 * table. The object owns its components, while child objects are reached through the transform
 * tree. The engine is told of active changes and new components only once the object is in the
 * scene.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Engine.h"
#include "engine/core/TypeInfo.h"

#include <stdexcept>

namespace engine {

GameObject::GameObject(std::string objectName) : name(std::move(objectName)), transform_(*this) {}

// Components are destroyed last attached first.
GameObject::~GameObject() {
    // Components go first: their destructors may still look at the object.
    while (!components_.empty())
        components_.pop_back();
}

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31)
        throw std::out_of_range("layer " + std::to_string(layer) + " is outside 0..31");
    if (layer == layer_) return;
    layer_ = layer;
    if (transform_.watchers_) transform_.TellWatchers();
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    if (inScene_) Engine::Current().OnActiveChanged(*this);
}

Component& GameObject::Attach(std::unique_ptr<Component> component, const TypeInfoBase& type) {
    // Taken before the move below empties `component`; the heap object keeps its address.
    Component& c = *component;
    c.gameObject_ = this;
    c.type_ = &type;
    type.LabelReferences(c);
    components_.push_back(std::move(component));
    // Comes last, so the engine meets a component that already has its owner, its type and its
    // place in the list.
    if (inScene_) Engine::Current().OnAttached(c);
    return c;
}

Component& GameObject::AddComponent(const TypeInfoBase& type) {
    std::unique_ptr<Component> component = type.Create();
    if (!component) throw std::invalid_argument(std::string("the type ") + type.name + " cannot be created");
    return Attach(std::move(component), type);
}

Component* GameObject::GetComponent(const TypeInfoBase& type) const {
    for (const auto& c : components_)
        if (!c->destroyRequested() && IsTypeOf(*c, type)) return c.get();
    return nullptr;
}

Component* GameObject::GetComponentInChildren(const TypeInfoBase& type, bool includeInactive) const {
    // An inactive object hides its whole subtree. One not yet in the scene is exempt, as its
    // activeInHierarchy_ is still false.
    if (!includeInactive && !activeInHierarchy_ && inScene_) return nullptr;
    if (Component* c = GetComponent(type)) return c;
    for (Transform* child : transform_.children())
        if (Component* c = child->gameObject().GetComponentInChildren(type, includeInactive)) return c;
    return nullptr;
}

bool IsTypeOf(const Component& component, const TypeInfoBase& type) { return component.typeInfo().IsA(type); }

std::string PathOf(const GameObject& object) {
    std::string path;
    // Climbs to the root, putting each name in front: "/Play" becomes "/Canvas/Play".
    for (const Transform* t = &object.transform(); t; t = t->parent())
        path.insert(0, "/" + t->gameObject().name);
    return path;
}

} // namespace engine
