#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

class TypeInfoBase;
template <class T> class TypeInfo;

// A scene object: name, tag, layer, active flag, a transform and components.
class GameObject final : public Object {
public:
    // Created objects belong to the running engine; use Engine::Create or Instantiate.
    explicit GameObject(std::string objectName);
    ~GameObject() override;

    std::string name;

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    const std::string& tag() const { return tag_; }
    void SetTag(std::string_view tag) { tag_ = tag; }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void SetLayer(int layer);

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    template <class T> T* AddComponent();
    Component& AddComponent(const TypeInfoBase& type);

    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent() const;
    template <class T> std::vector<T*> GetComponents() const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    Component* GetComponent(const TypeInfoBase& type) const;
    Component* GetComponentInChildren(const TypeInfoBase& type, bool includeInactive = false) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Survives scene loads (applies to a root object and its children).
    bool dontDestroyOnLoad() const { return keep_; }

private:
    friend class Engine;
    friend class Transform;
    friend class Component;
    Component& Attach(std::unique_ptr<Component> component, const TypeInfoBase& type);
    void RefreshActiveInHierarchy(bool parentActive);

    Transform transform_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false; // true once the engine has brought it into the scene
    bool inScene_ = false;
    bool keep_ = false;
    std::size_t objectSlot_ = 0;
    std::vector<std::unique_ptr<Component>> components_;
};

// "/Root/Child/Grandchild" of an object in the running scene.
std::string PathOf(const GameObject& object);

bool IsTypeOf(const Component& component, const TypeInfoBase& type);

template <class T> T* GameObject::AddComponent() {
    static_assert(std::is_same_v<std::remove_cv_t<decltype(T::type)>, TypeInfo<T>>,
                  "a component type declares its own `static inline const engine::TypeInfo<T> type`");
    return static_cast<T*>(&Attach(std::make_unique<T>(), T::type));
}

// A component of a final type with its own type table is that type exactly when its table is
// the type's: a pointer comparison instead of a walk of the run-time type information, which
// per-frame lookups would otherwise pay for every component they pass.
template <class T> T* AsComponent(Component& c) {
    if constexpr (std::is_final_v<T> && requires { T::type; }) {
        if constexpr (std::is_same_v<std::remove_cv_t<decltype(T::type)>, TypeInfo<T>>)
            return &c.typeInfo() == &T::type ? static_cast<T*>(&c) : nullptr;
        else
            return dynamic_cast<T*>(&c);
    } else {
        return dynamic_cast<T*>(&c);
    }
}

template <class T> T* GameObject::GetComponent() const {
    for (const auto& c : components_)
        if (!c->destroyRequested())
            if (auto* t = AsComponent<T>(*c)) return t;
    return nullptr;
}

template <class T> T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_ && inScene_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* child : transform_.children())
        if (T* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T> T* GameObject::GetComponentInParent() const {
    for (const Transform* t = &transform_; t; t = t->parent())
        if (T* c = t->gameObject().GetComponent<T>()) return c;
    return nullptr;
}

template <class T> std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
        if (auto* t = AsComponent<T>(*c); t && !c->destroyRequested()) out.push_back(t);
    return out;
}

template <class T> std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !activeInHierarchy_ && inScene_) return out;
    for (T* t : GetComponents<T>())
        out.push_back(t);
    for (Transform* child : transform_.children())
        for (T* t : child->gameObject().GetComponentsInChildren<T>(includeInactive))
            out.push_back(t);
    return out;
}

} // namespace engine
