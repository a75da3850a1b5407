#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

class Operation;
class SceneManager;

// A subsystem that takes part in the frame: input devices, physics, the renderer, service pumps.
class System {
public:
    virtual ~System() = default;
    virtual void PollInput() {}
    virtual void PhysicsStep(float /*fixedDeltaTime*/) {} // simulate and deliver contact callbacks
    virtual void AfterUpdate() {}                         // after Update, before delayed calls
    virtual void Render() {}
    virtual void EndOfFrame() {}
    virtual void OnSceneUnloading() {}
    virtual void OnSceneLoaded() {}
};

// An engine-wide helper created on first use and destroyed with the engine, after the objects
// (so components may still reach it from OnDestroy). Services that are Systems join the frame.
class Service {
public:
    virtual ~Service() = default;
};

struct TimeState {
    double time = 0, unscaledTime = 0, fixedTime = 0, realtime = 0;
    double realDeltaTime = 0; // this frame's real time exactly as given, for recordings to replay it
    float deltaTime = 0, unscaledDeltaTime = 0;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.0f / 3.0f;
    float timeScale = 1;
    std::uint64_t frameCount = 0;
    bool inFixedStep = false;
};

// The running game: owns every scene object, runs the frame in its fixed order and keeps the
// delayed calls and timed sequences. One engine runs at a time; the game's statics reach it
// through Current().
class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static bool HasCurrent();

    // --- objects
    GameObject& Create(std::string name, Transform* parent = nullptr);
    // An object outside the scene, for loaders: no lifecycle runs until AddToScene.
    GameObject& CreateDetached(std::string name);
    // Brings a detached tree into the scene under `parent` and wakes it.
    void AddToScene(GameObject& root, Transform* parent);
    // Deletes a detached tree at once (a loader that refused its file).
    void DiscardDetached(GameObject& root);
    void Destroy(GameObject& object, float delay = 0);
    void Destroy(Component& component, float delay = 0);
    void DontDestroyOnLoad(GameObject& object);

    const std::vector<GameObject*>& roots() const { return roots_; }
    std::size_t objectCount() const { return objects_.size(); }
    // "/Root/Child" from the roots, or a bare name for the first object of that name (depth first).
    GameObject* FindPath(std::string_view path, bool includeInactive = true) const;
    // The first active object with this name, as the game's own name lookups find it.
    GameObject* Find(std::string_view name) const { return FindPath(name, false); }
    GameObject* FindWithTag(std::string_view tag) const;
    std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
    template <class T> T* FindObjectOfType(bool includeInactive = false) const;
    Component* FindObjectOfType(const TypeInfoBase& type, bool includeInactive = false) const;
    // Visits every object of the scene, roots first then depth first, in order.
    void ForEachObject(const std::function<void(GameObject&)>& visit) const;

    // --- frame
    void Frame(double realDeltaTime);
    TimeState& time() { return time_; }
    const TimeState& time() const { return time_; }
    // `first`: ahead of every system (input devices, read before anything looks at the controls);
    // only between frames.
    void AddSystem(System& system, bool first = false);
    void RemoveSystem(System& system);
    SceneManager& scenes() { return *scenes_; }
    // The engine's one T (constructed as T(Engine&)), created on first use.
    template <class T> T& GetService();

    // --- delayed calls and timed sequences (components call these through their own methods)
    void Invoke(Component& target, const Operation& op, float seconds, float repeatRate = 0);
    void CancelInvoke(const Component& target, const char* operationName); // nullptr: all of them
    bool IsInvoking(const Component& target, const char* operationName) const;
    std::uint64_t StartCoroutine(Component& owner, Routine routine);
    void StopCoroutine(std::uint64_t id);
    void StopCoroutines(const Component& owner);
    std::size_t pendingInvokeCount() const;
    std::size_t runningCoroutineCount() const;

    // --- application events, sent to every live component
    void SendApplicationPause(bool paused);
    void SendApplicationQuit();

    // An exception escaping a component callback is reported here and the frame goes on.
    using ErrorHandler = std::function<void(const std::string& where, const std::exception& error)>;
    void SetErrorHandler(ErrorHandler handler) { errorHandler_ = std::move(handler); }
    void ReportError(const std::string& where, const std::exception& error) const;

    // Destroys every object of the scene that is not kept (scene change). Runs OnDisable/OnDestroy.
    void UnloadSceneObjects();
    void NotifySceneLoaded();

private:
    friend class GameObject;
    friend class Transform;
    friend class Component;
    struct Timer {
        double due;
        std::uint64_t sequence;
        Component* target; // a delayed call ...
        std::shared_ptr<Life> life;
        const Operation* op;
        float repeatRate;
        GameObject* destroyObject; // ... or a delayed Destroy
        Component* destroyComponent;
        bool Later(const Timer& other) const {
            return due != other.due ? due > other.due : sequence > other.sequence;
        }
    };
    struct Task {
        std::uint64_t id;
        Component* owner;
        Routine::Handle top; // the innermost routine being awaited
        bool done = false;
        bool counted = true; // still in its owner's runningTasks_
    };
    enum List { kUpdate = 0, kFixed = 1, kLate = 2 };

    void OnAttached(Component& component);
    void OnEnabledChanged(Component& component);
    void OnActiveChanged(GameObject& object);
    void OnParentChanged(GameObject& object, Transform* oldParent);
    void Activate(GameObject& object);
    void Deactivate(GameObject& object);
    void EnableComponent(Component& c);
    void DisableComponent(Component& c);
    void Register(Component& c, List list);
    void Unregister(Component& c, List list);
    void Compact(List list);
    void RunList(List list);
    void RunStarts();
    void RunTimers();
    void RunCoroutines(bool fixedStep);
    void Drive(Task& task);
    void KillTask(Task& task);
    void Finish(Task& task); // marks it done and takes it off its owner's count
    void FlushDestroys();
    void TearDown(GameObject& object);
    void DeleteTree(GameObject& object);
    void DeleteComponent(Component& component);
    void ForgetComponent(Component& component);
    // Runs one component callback; an exception is reported with the type, hook and object.
    template <class F> void Guard(const Component& c, const char* hook, F&& call) {
        try {
            call();
        } catch (const std::exception& e) {
            ReportCallbackError(c, hook, e);
        }
    }
    void ReportCallbackError(const Component& c, const char* hook, const std::exception& e) const;

    TimeState time_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<GameObject*> roots_;
    std::vector<Component*> lists_[3];
    std::size_t holes_[3] = {0, 0, 0};
    std::vector<Component*> startQueue_;
    std::vector<GameObject*> destroyQueue_;
    std::vector<Component*> componentDestroyQueue_;
    std::vector<Timer> timers_; // a min-heap on (due, sequence)
    std::uint64_t timerSequence_ = 0;
    std::vector<Task> tasks_;
    std::uint64_t nextTaskId_ = 1;
    std::vector<std::uint64_t> running_; // tasks whose frames are executing now, innermost last
    std::vector<System*> systems_;
    std::unique_ptr<SceneManager> scenes_;
    std::vector<std::pair<const void*, std::unique_ptr<Service>>> services_;
    ErrorHandler errorHandler_;
};

template <class T> T& Engine::GetService() {
    static const char key = 0; // one address per service type
    for (auto& [k, service] : services_)
        if (k == &key) return static_cast<T&>(*service);
    auto created = std::make_unique<T>(*this);
    T& service = *created;
    services_.emplace_back(&key, std::move(created));
    if constexpr (std::is_base_of_v<System, T>) AddSystem(service);
    return service;
}

template <class T> T* Engine::FindObjectOfType(bool includeInactive) const {
    for (GameObject* root : roots_)
        if (T* found = root->GetComponentInChildren<T>(includeInactive)) return found;
    return nullptr;
}

} // namespace engine
