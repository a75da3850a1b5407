/*
 * Creates, wakes, looks up and destroys the objects of a scene, and keeps the lists of components
 * the frame runs. Objects start detached; AddToScene marks the tree and Activate wakes it, parents
 * before children. Destroy just marks and queues, and FlushDestroys later runs the farewell hooks
 * and frees the memory. Components remember their positions in the engine's lists, so leaving one
 * blanks an entry instead of shifting the others. Hooks may change the scene while it is being
 * walked, so flags are set before a hook runs and checked again after it.
 */
#include "engine/core/Engine.h"

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/TypeInfo.h"

#include <algorithm>
#include <stdexcept>

namespace engine {
namespace {
Engine* current = nullptr;
// The components being destroyed, swapped with the queue so that both keep their storage between
// frames (a destroy during a frame then takes nothing from the heap). A flush started inside
// another (an OnDestroy that unloads the scene) uses a list of its own.
std::vector<Component*> flushing;
// Above zero while a flush is going through its components; a flush started then must not touch
// the shared list, which the outer loop is still reading.
int flushDepth = 0;
constexpr std::size_t kQueueRoom = 64; // destroys of one frame that need no heap
} // namespace

Engine::Engine() : scenes_(std::make_unique<SceneManager>(*this)) {
    // A constructor that throws never reaches the destructor, so a refused second engine leaves
    // `current` pointing at the first.
    if (current) throw std::logic_error("only one engine may run at a time");
    current = this;
    destroyQueue_.reserve(kQueueRoom);
    componentDestroyQueue_.reserve(kQueueRoom);
    flushing.reserve(kQueueRoom);
}

// Clearing keep_ lets the unload take the kept roots too, with their hooks. What is left in
// objects_ afterwards, such as detached trees, is deleted without hooks. `current` is reset last
// so that OnDestroy handlers can still reach the engine.
Engine::~Engine() {
    // Tear everything down with the usual callbacks so components release what they hold.
    for (auto& kept : roots_)
        kept->keep_ = false;
    UnloadSceneObjects();
    while (!objects_.empty())
        DeleteTree(*objects_.back());
    for (Task& task : tasks_)
        KillTask(task);
    current = nullptr;
}

Engine& Engine::Current() {
    if (!current) throw std::logic_error("no engine is running");
    return *current;
}
bool Engine::HasCurrent() { return current != nullptr; }

void Engine::ReportError(const std::string& where, const std::exception& error) const {
    if (errorHandler_)
        errorHandler_(where, error);
    else
        log::Error(where, ": ", error.what());
}

void Engine::ReportCallbackError(const Component& c, const char* hook, const std::exception& e) const {
    ReportError(std::string(c.typeInfo().name) + "." + hook + " on " + PathOf(c.gameObject()), e);
}

// ---------------------------------------------------------------- objects

GameObject& Engine::CreateDetached(std::string name) {
    objects_.push_back(std::make_unique<GameObject>(std::move(name)));
    // The object remembers its index in objects_, which lets DeleteTree remove it without a
    // search.
    objects_.back()->objectSlot_ = objects_.size() - 1;
    return *objects_.back();
}

GameObject& Engine::Create(std::string name, Transform* parent) {
    GameObject& object = CreateDetached(std::move(name));
    AddToScene(object, parent);
    return object;
}

// The whole tree is marked as in the scene before the first Awake, so a hook that toggles or moves
// another part of it is handled as a scene change. Under an inactive parent the tree is added but
// stays asleep until that parent is activated.
void Engine::AddToScene(GameObject& root, Transform* parent) {
    std::function<void(GameObject&)> mark = [&](GameObject& o) {
        o.inScene_ = true;
        o.activeInHierarchy_ = false;
        for (Transform* child : o.transform().children())
            mark(child->gameObject());
    };
    mark(root);
    if (parent) {
        root.transform().parent_ = parent;
        parent->children_.push_back(&root.transform());
        root.transform().Touch();
    } else {
        roots_.push_back(&root);
    }
    if (root.activeSelf_ && (!parent || parent->gameObject().activeInHierarchy_)) Activate(root);
}

void Engine::DiscardDetached(GameObject& root) { DeleteTree(root); }

// The mark goes on the topmost object because UnloadSceneObjects looks at roots alone; the whole
// tree is therefore kept.
void Engine::DontDestroyOnLoad(GameObject& object) {
    Transform& top = object.transform().root();
    top.gameObject().keep_ = true;
}

// A delayed destroy marks nothing yet: at time 10 with a delay of 2.5 it just adds a timer due at
// 12.5. The heap is ordered by Later, so its front is the earliest timer, and equal due times go
// by sequence number.
void Engine::Destroy(GameObject& object, float delay) {
    if (delay > 0) {
        timers_.push_back(
            {time_.time + delay, timerSequence_++, nullptr, object.life(), nullptr, 0, &object, nullptr});
        std::push_heap(timers_.begin(), timers_.end(),
                       [](const Timer& a, const Timer& b) { return a.Later(b); });
        return;
    }
    // A repeated request is dropped, and so is one for a child whose parent was already marked. A
    // child destroyed before its parent is queued as well as the parent, which FlushDestroys
    // allows for.
    if (object.destroyRequested_) return;
    std::function<void(GameObject&)> mark = [&](GameObject& o) {
        o.destroyRequested_ = true;
        for (auto& c : o.components_)
            c->destroyRequested_ = true;
        for (Transform* child : o.transform().children())
            mark(child->gameObject());
    };
    mark(object);
    destroyQueue_.push_back(&object);
}

void Engine::Destroy(Component& component, float delay) {
    if (delay > 0) {
        timers_.push_back({time_.time + delay, timerSequence_++, nullptr, component.life(), nullptr, 0,
                           nullptr, &component});
        std::push_heap(timers_.begin(), timers_.end(),
                       [](const Timer& a, const Timer& b) { return a.Later(b); });
        return;
    }
    // Also true when the owning object was marked first, as that marks its components too.
    if (component.destroyRequested_) return;
    component.destroyRequested_ = true;
    componentDestroyQueue_.push_back(&component);
}

void Engine::FlushDestroys() {
    // Destroying may destroy more (OnDestroy handlers), so drain until nothing is left.
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        std::vector<Component*> nested;
        // The outermost flush swaps with the shared list and a nested one with its own. The queue
        // is empty after the swap, so components destroyed by a hook wait for the next pass of the
        // outer loop.
        std::vector<Component*>& components = flushDepth == 0 ? flushing : nested;
        ++flushDepth;
        components.swap(componentDestroyQueue_);
        for (Component* c : components) {
            if (c->gameObject().destroyRequested_) continue; // goes with its object
            if (c->live_) DisableComponent(*c);
            // A component that never had its Awake gets no OnDestroy either.
            if (c->awoken_) Guard(*c, "OnDestroy", [&] { c->OnDestroy(); });
            DeleteComponent(*c);
        }
        components.clear();
        --flushDepth;
        // Lives are collected before anything is deleted, since a raw pointer may dangle by the
        // time its turn comes. With a child and then its parent queued, both are handled in turn;
        // with the parent first, the child's life shows it is gone.
        std::vector<std::pair<GameObject*, std::shared_ptr<Life>>> objects;
        for (GameObject* o : destroyQueue_)
            objects.emplace_back(o, o->life());
        destroyQueue_.clear();
        for (auto& [o, life] : objects) {
            if (!life->alive) continue; // a child that went with its parent
            TearDown(*o);
            DeleteTree(*o);
        }
    }
}

// Runs the farewell hooks of a tree but deletes nothing. Deactivating first means OnDisable
// reaches the live components of the subtree before the first OnDestroy. awoken_ is cleared before
// the hook so that a second teardown cannot repeat it, and the children are copied because a hook
// may move them.
void Engine::TearDown(GameObject& object) {
    if (object.activeInHierarchy_) Deactivate(object);
    for (auto& c : object.components_)
        if (c->awoken_) {
            c->awoken_ = false;
            Guard(*c, "OnDestroy", [&] { c->OnDestroy(); });
        }
    for (Transform* child : std::vector<Transform*>(object.transform().children()))
        TearDown(child->gameObject());
}

// Removes the engine's own references to a component; it must come before the component is freed,
// or the lists would hold a dangling pointer. The start queue entry is blanked rather than erased
// so that the startSlot_ of the others stays right.
void Engine::ForgetComponent(Component& c) {
    for (int l = 0; l < 3; ++l)
        if (c.slot_[l] >= 0) Unregister(c, static_cast<List>(l));
    if (c.startQueued_) {
        startQueue_[static_cast<std::size_t>(c.startSlot_)] = nullptr;
        c.startQueued_ = false;
    }
    StopCoroutines(c);
    CancelInvoke(c, nullptr);
}

void Engine::DeleteComponent(Component& component) {
    ForgetComponent(component);
    auto& list = component.gameObject_->components_;
    list.erase(std::remove_if(list.begin(), list.end(), [&](auto& p) { return p.get() == &component; }),
               list.end());
}

// Frees a tree from the leaves up and calls no lifecycle hook itself; callers that want OnDisable
// and OnDestroy run TearDown first.
void Engine::DeleteTree(GameObject& object) {
    while (!object.transform().children().empty())
        DeleteTree(object.transform().children().back()->gameObject());
    // Only a root is in the roots, and the destroy queue is empty while a flush deletes.
    if (object.transform().parent())
        object.transform().DetachFromParent();
    else
        roots_.erase(std::remove(roots_.begin(), roots_.end(), &object), roots_.end());
    for (auto& c : object.components_)
        ForgetComponent(*c);
    // An object that a hook has queued may be deleted here with its parent before its turn, so its
    // pointer must leave the queue.
    if (!destroyQueue_.empty())
        destroyQueue_.erase(std::remove(destroyQueue_.begin(), destroyQueue_.end(), &object),
                            destroyQueue_.end());
    // The last object fills the gap, which keeps removal cheap: deleting slot 2 of 5 moves the
    // object from slot 4 to slot 2 and shortens the list to 4. `doomed` holds the object until the
    // function returns, so its destructor runs when the table is consistent again.
    const std::size_t slot = object.objectSlot_;
    std::unique_ptr<GameObject> doomed = std::move(objects_[slot]);
    if (slot + 1 != objects_.size()) {
        objects_[slot] = std::move(objects_.back());
        objects_[slot]->objectSlot_ = slot;
    }
    objects_.pop_back();
}

// Systems are told while the objects still exist. The index loop tolerates a system added during
// the callback, and the null check skips removed ones. The flush at the end makes the unload
// complete on return instead of waiting for a later one.
void Engine::UnloadSceneObjects() {
    for (std::size_t i = 0; i < systems_.size(); ++i)
        if (System* s = systems_[i]) s->OnSceneUnloading();
    std::vector<GameObject*> doomed;
    for (GameObject* root : roots_)
        if (!root->keep_) doomed.push_back(root);
    for (GameObject* root : doomed) {
        Destroy(*root);
    }
    FlushDestroys();
}

void Engine::NotifySceneLoaded() {
    for (std::size_t i = 0; i < systems_.size(); ++i)
        if (System* s = systems_[i]) s->OnSceneLoaded();
}

// ---------------------------------------------------------------- lookups

namespace {
GameObject* FindByName(const std::vector<Transform*>& level, std::string_view name, bool includeInactive) {
    for (Transform* t : level) {
        GameObject& o = t->gameObject();
        // Skipping an inactive object skips its subtree too, as nothing below it can be active in
        // the hierarchy.
        if (!includeInactive && !o.activeInHierarchy()) continue;
        if (o.name == name) return &o;
        if (GameObject* found = FindByName(t->children(), name, includeInactive)) return found;
    }
    return nullptr;
}
} // namespace

// "Wheel" is searched for through the whole scene, while "/Wheel" matches a root alone.
// "Car/Wheel" and "/Car/Wheel" mean the same: a root named Car, then the rest through
// Transform::Find. An empty path finds nothing.
GameObject* Engine::FindPath(std::string_view path, bool includeInactive) const {
    if (path.empty()) return nullptr;
    if (path.front() != '/') {
        if (path.find('/') == std::string_view::npos) {
            for (GameObject* root : roots_) {
                if (!includeInactive && !root->activeInHierarchy()) continue;
                if (root->name == path) return root;
                if (GameObject* found = FindByName(root->transform().children(), path, includeInactive))
                    return found;
            }
            return nullptr;
        }
    } else {
        path.remove_prefix(1);
    }
    const auto slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    for (GameObject* root : roots_) {
        if (root->name != first) continue;
        if (!includeInactive && !root->activeInHierarchy()) continue;
        if (slash == std::string_view::npos) return root;
        Transform* t = root->transform().Find(path.substr(slash + 1));
        // When this root lacks the rest of the path, the loop goes on, so a later root of the same
        // name can still match.
        if (t && (includeInactive || t->gameObject().activeInHierarchy())) return &t->gameObject();
    }
    return nullptr;
}

GameObject* Engine::FindWithTag(std::string_view tag) const {
    GameObject* found = nullptr;
    ForEachObject([&](GameObject& o) {
        // The walk cannot be stopped early; testing `found` keeps the first match in visiting
        // order.
        if (!found && o.activeInHierarchy() && o.CompareTag(tag)) found = &o;
    });
    return found;
}

std::vector<GameObject*> Engine::FindGameObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> found;
    ForEachObject([&](GameObject& o) {
        if (o.activeInHierarchy() && o.CompareTag(tag)) found.push_back(&o);
    });
    return found;
}

Component* Engine::FindObjectOfType(const TypeInfoBase& type, bool includeInactive) const {
    for (GameObject* root : roots_)
        if (Component* c = root->GetComponentInChildren(type, includeInactive)) return c;
    return nullptr;
}

// The visitor must not add, remove or move objects, because the loops hold iterators into the root
// and child lists.
void Engine::ForEachObject(const std::function<void(GameObject&)>& visit) const {
    std::function<void(Transform&)> walk = [&](Transform& t) {
        visit(t.gameObject());
        for (Transform* child : t.children())
            walk(*child);
    };
    for (GameObject* root : roots_)
        walk(root->transform());
}

// ---------------------------------------------------------------- lifecycle

void Engine::OnAttached(Component& c) {
    GameObject& o = c.gameObject();
    // On a detached or inactive object the component stays asleep; Activate gives it its Awake
    // later.
    if (!o.inScene_ || !o.activeInHierarchy_) return;
    c.awoken_ = true;
    Guard(c, "Awake", [&] { c.Awake(); });
    // Everything is tested again because Awake may have disabled the component, already enabled
    // it, switched off the object or asked for destruction.
    if (c.enabled && !c.live_ && o.activeInHierarchy_ && !c.destroyRequested_) EnableComponent(c);
}

void Engine::OnEnabledChanged(Component& c) {
    GameObject& o = c.gameObject();
    if (!o.inScene_ || !o.activeInHierarchy_) return;
    if (c.enabled && !c.live_)
        EnableComponent(c);
    else if (!c.enabled && c.live_)
        DisableComponent(c);
}

// Works out the state from the object's own flag and its parent's, and acts just on a difference.
// Switching on a child of an inactive parent therefore wakes nothing yet.
void Engine::OnActiveChanged(GameObject& o) {
    if (!o.inScene_) return;
    const Transform* parent = o.transform().parent();
    const bool shouldBeActive = o.activeSelf_ && (!parent || parent->gameObject().activeInHierarchy_);
    if (shouldBeActive && !o.activeInHierarchy_)
        Activate(o);
    else if (!shouldBeActive && o.activeInHierarchy_)
        Deactivate(o);
}

// Expects the new parent to be in place already. A move between two parents leaves the root list
// alone, but the active state is worked out again in each case, since the new parent may differ in
// it.
void Engine::OnParentChanged(GameObject& o, Transform* oldParent) {
    if (!o.inScene_) return;
    if (oldParent && !o.transform().parent()) roots_.push_back(&o);
    if (!oldParent && o.transform().parent())
        roots_.erase(std::remove(roots_.begin(), roots_.end(), &o), roots_.end());
    OnActiveChanged(o);
}

// Wakes one object's components in order, each with Awake and then OnEnable, before going down to
// its children. A hook may switch the object off again; the walk then stops, and components not
// yet awoken get their Awake at the next activation.
void Engine::Activate(GameObject& o) {
    if (o.activeInHierarchy_ || !o.activeSelf_) return;
    o.activeInHierarchy_ = true;
    // Index loop: Awake may add components to this object.
    for (std::size_t i = 0; i < o.components_.size(); ++i) {
        Component& c = *o.components_[i];
        if (c.destroyRequested_) continue;
        if (!c.awoken_) {
            // Set before the call, so that an activation started from inside Awake does not run it
            // twice.
            c.awoken_ = true;
            Guard(c, "Awake", [&] { c.Awake(); });
            if (!o.activeInHierarchy_) return; // Awake switched its own object off
        }
        if (c.enabled && !c.live_) EnableComponent(c);
        if (!o.activeInHierarchy_) return;
    }
    for (std::size_t i = 0; i < o.transform().children().size(); ++i) {
        GameObject& child = o.transform().children()[i]->gameObject();
        if (child.activeSelf_) Activate(child);
        if (!o.activeInHierarchy_) return;
    }
}

// The children keep their own activeSelf_, so activating the parent again brings back just those
// that were on.
void Engine::Deactivate(GameObject& o) {
    if (!o.activeInHierarchy_) return;
    o.activeInHierarchy_ = false;
    for (std::size_t i = 0; i < o.components_.size(); ++i) {
        Component& c = *o.components_[i];
        if (c.live_) DisableComponent(c);
        // Timed sequences stop even on a component that was disabled; delayed calls are left
        // running.
        StopCoroutines(c);
    }
    for (std::size_t i = 0; i < o.transform().children().size(); ++i)
        Deactivate(o.transform().children()[i]->gameObject());
}

// live_ and the list entries are set before OnEnable, so a component that disables itself there is
// taken off again properly. The base update hooks clear their wants_ bit, which keeps a component
// without that hook out of the list when it is enabled again.
void Engine::EnableComponent(Component& c) {
    c.live_ = true;
    if (c.wants_ & Component::kWantsUpdate) Register(c, kUpdate);
    if (c.wants_ & Component::kWantsFixedUpdate) Register(c, kFixed);
    if (c.wants_ & Component::kWantsLateUpdate) Register(c, kLate);
    // Switching a component off and on before its Start leaves the single entry it already has.
    if (!c.started_ && !c.startQueued_) {
        c.startQueued_ = true;
        c.startSlot_ = static_cast<std::int32_t>(startQueue_.size());
        startQueue_.push_back(&c);
    }
    Guard(c, "OnEnable", [&] { c.OnEnable(); });
}

void Engine::DisableComponent(Component& c) {
    c.live_ = false;
    for (int l = 0; l < 3; ++l)
        if (c.slot_[l] >= 0) Unregister(c, static_cast<List>(l));
    Guard(c, "OnDisable", [&] { c.OnDisable(); });
}

void Engine::Register(Component& c, List list) {
    if (c.slot_[list] >= 0) return;
    c.slot_[list] = static_cast<std::int32_t>(lists_[list].size());
    lists_[list].push_back(&c);
}

// The entry is blanked, not erased, so a loop over the list keeps its place and the other
// components' slots stay valid until Compact.
void Engine::Unregister(Component& c, List list) {
    if (c.slot_[list] < 0) return;
    lists_[list][static_cast<std::size_t>(c.slot_[list])] = nullptr;
    c.slot_[list] = -1;
    ++holes_[list];
}

// Closes the gaps in order and renumbers: A, null, B becomes A, B, with B's slot going from 2 to
// 1. It moves entries, so it must not run while the list is being walked.
void Engine::Compact(List list) {
    if (holes_[list] == 0) return;
    auto& v = lists_[list];
    std::size_t out = 0;
    for (Component* c : v)
        if (c) {
            c->slot_[list] = static_cast<std::int32_t>(out);
            v[out++] = c;
        }
    v.resize(out);
    holes_[list] = 0;
}

// Disabled components and those on inactive objects are passed over; an exception from one does
// not keep the rest from being told.
void Engine::SendApplicationPause(bool paused) {
    ForEachObject([&](GameObject& o) {
        for (auto& c : o.components_)
            if (c->live_) Guard(*c, "OnApplicationPause", [&] { c->OnApplicationPause(paused); });
    });
}

void Engine::SendApplicationQuit() {
    ForEachObject([&](GameObject& o) {
        for (auto& c : o.components_)
            if (c->live_) Guard(*c, "OnApplicationQuit", [&] { c->OnApplicationQuit(); });
    });
}

// Adding a system twice has no effect. Inserting at the front moves the others up by one, which
// would make an index loop in progress visit a system again.
void Engine::AddSystem(System& system, bool first) {
    if (std::find(systems_.begin(), systems_.end(), &system) != systems_.end()) return;
    if (first)
        systems_.insert(systems_.begin(), &system);
    else
        systems_.push_back(&system);
}
// Leaves a null in place so that loops over the systems keep their index; they test for it.
void Engine::RemoveSystem(System& system) {
    std::replace(systems_.begin(), systems_.end(), &system, static_cast<System*>(nullptr));
}

} // namespace engine
