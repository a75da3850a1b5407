#pragma once

#include "engine/core/Object.h"

#include <cstdint>

// Trigger and collision messages carry the physics library's types; components that handle
// them include it.
namespace physics {
class Collider;
struct Collision;
} // namespace physics

namespace engine {

class GameObject;
class Transform;
class TypeInfoBase;
class Routine;
class Operation;

// Behaviour on a game object. The engine calls the lifecycle hooks in its frame order: Awake once
// when the object first becomes active, OnEnable/OnDisable as the component becomes live or not,
// Start before the first Update, then Update, FixedUpdate and LateUpdate every frame while live.
class Component : public Object {
public:
    // Assigning to `enabled` runs OnEnable/OnDisable at once, as the game's rules expect.
    class EnabledFlag {
    public:
        explicit EnabledFlag(Component& owner) : owner_(owner) {}
        EnabledFlag& operator=(bool value);
        operator bool() const { return value_; } // NOLINT(google-explicit-constructor)

    private:
        friend class Component;
        Component& owner_;
        bool value_ = true;
    };

    Component() : enabled(*this) {}
    ~Component() override = default;

    EnabledFlag enabled;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    const TypeInfoBase& typeInfo() const { return *type_; }
    // Enabled and on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const { return live_; }
    bool CompareTag(const char* tag) const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() { wants_ &= ~kWantsUpdate; }
    virtual void FixedUpdate() { wants_ &= ~kWantsFixedUpdate; }
    virtual void LateUpdate() { wants_ &= ~kWantsLateUpdate; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}
    virtual void OnTriggerEnter(physics::Collider& /*other*/) {}
    virtual void OnTriggerStay(physics::Collider& /*other*/) {}
    virtual void OnTriggerExit(physics::Collider& /*other*/) {}
    virtual void OnCollisionEnter(const physics::Collision& /*collision*/) {}
    virtual void OnCollisionStay(const physics::Collision& /*collision*/) {}
    virtual void OnCollisionExit(const physics::Collision& /*collision*/) {}

    // Delayed calls in game time. They survive deactivation and end with the object.
    void Invoke(const char* operation, float seconds);
    template <class T> void Invoke(void (T::*method)(), float seconds);
    void InvokeRepeating(const char* operation, float seconds, float repeatRate);
    void CancelInvoke();
    void CancelInvoke(const char* operation);
    template <class T> void CancelInvoke(void (T::*method)());
    bool IsInvoking() const;
    bool IsInvoking(const char* operation) const;
    template <class T> bool IsInvoking(void (T::*method)()) const;

    // Timed sequences; they stop when the object is deactivated or destroyed.
    std::uint64_t StartCoroutine(Routine routine);
    void StopCoroutine(std::uint64_t id);
    void StopAllCoroutines();

private:
    friend class Engine;
    friend class GameObject;
    template <class T> friend class TypeInfo;
    static constexpr std::uint8_t kWantsUpdate = 1, kWantsFixedUpdate = 2, kWantsLateUpdate = 4;

    void SetEnabled(bool value);
    const Operation& OperationFor(const char* name) const;
    template <class T> const Operation& OperationFor(void (T::*method)()) const;

    GameObject* gameObject_ = nullptr;
    const TypeInfoBase* type_ = nullptr;
    bool awoken_ = false;
    bool started_ = false;
    bool live_ = false;
    bool startQueued_ = false;
    std::uint8_t wants_ = kWantsUpdate | kWantsFixedUpdate | kWantsLateUpdate;
    std::int32_t slot_[3] = {-1, -1, -1}; // positions in the engine's update lists
    std::int32_t startSlot_ = -1;         // position in the start queue while startQueued_
    // How many delayed calls and timed sequences of this component the engine holds, so that
    // forgetting a component that has none (most of a scene being unloaded) looks at neither list.
    mutable std::uint32_t pendingInvokes_ = 0;
    mutable std::uint32_t runningTasks_ = 0;
};

// The game's rules speak of behaviours; every component here can be enabled and disabled.
using Behaviour = Component;

} // namespace engine
