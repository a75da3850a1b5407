#pragma once

#include "engine/core/TypeInfo.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// Events: calls configured in content (bindings) plus listeners added from code; the UI's buttons,
// sliders and fields raise them, and an animator's timed calls are bindings too. A binding names
// an object by its path in the file and an operation from a component type's table, e.g.
//   {"target": "Managers/GameManager", "method": "GameManager.Pause"}
//   {"target": "Canvas/PausePanel", "method": "GameObject.SetActive", "args": [false]}
// and is checked when the file loads: unknown type or operation, a target without that component
// or the wrong number of arguments refuse the file.
namespace engine {

// Reports an error raised by one call of an event ("Button.onClick on /Canvas/Play: binding 0 ...");
// the event goes on with the next call.
void ReportEventError(const Component& owner, const char* event, const std::string& call,
                      const std::exception& error);

class Binding {
public:
    // Calls the operation; `dynamic` is the event's own value for a one-argument operation bound
    // without arguments (a slider passing its value). A target destroyed since is skipped.
    void Call(const Value* dynamic) const;

    Ref<GameObject> target;
    const TypeInfoBase* type = nullptr; // nullptr: GameObject.SetActive
    const Operation* operation = nullptr;
    std::string method; // "Type.Operation" as written
    Value args = Value::array();
};

// C++ subscribers of an event; adding and removing are safe while it runs.
template <class... A> class Listeners {
public:
    using Listener = std::function<void(A...)>;

    std::size_t AddListener(Listener listener) {
        if (running_ == 0) Compact();
        listeners_.push_back(std::make_unique<Entry>(Entry{nextId_, std::move(listener), false}));
        return nextId_++;
    }
    void RemoveListener(std::size_t id) {
        for (auto& entry : listeners_)
            if (entry->id == id) entry->removed = true;
        if (running_ == 0) Compact();
    }
    void RemoveAllListeners() {
        for (auto& entry : listeners_)
            entry->removed = true;
        if (running_ == 0) Compact();
    }
    bool empty() const {
        for (const auto& entry : listeners_)
            if (!entry->removed) return false;
        return true;
    }
    // Each listener's error is reported naming the owner and event; the others still run.
    void Notify(const Component& owner, const char* event, A... args) {
        ++running_;
        const std::size_t count = listeners_.size(); // listeners added now wait for the next event
        for (std::size_t i = 0; i < count; ++i) {
            Entry& entry = *listeners_[i]; // entries stay put while the list grows
            if (entry.removed) continue;
            try {
                entry.call(args...);
            } catch (const std::exception& e) {
                ReportEventError(owner, event, "a listener", e);
            }
        }
        if (--running_ == 0) Compact();
    }

private:
    struct Entry {
        std::size_t id;
        Listener call;
        bool removed;
    };
    void Compact() {
        std::erase_if(listeners_, [](const std::unique_ptr<Entry>& e) { return e->removed; });
    }
    std::vector<std::unique_ptr<Entry>> listeners_;
    std::size_t nextId_ = 1;
    int running_ = 0;
};

// Bindings from content, then listeners. Event<> carries nothing; Event<float> and
// Event<std::string> pass their value to listeners and to bindings that take it.
template <class... A> class Event : public Listeners<A...> {
    static_assert(sizeof...(A) <= 1, "an event carries at most one value");

public:
    std::vector<Binding> bindings;

    void Invoke(const Component& owner, const char* event, A... args) {
        const Value dynamic = MakeDynamic(args...);
        for (std::size_t i = 0; i < bindings.size(); ++i) {
            try {
                bindings[i].Call(sizeof...(A) ? &dynamic : nullptr);
            } catch (const std::exception& e) {
                ReportEventError(owner, event,
                                 "binding " + std::to_string(i) + " (" + bindings[i].method + ")", e);
            }
        }
        this->Notify(owner, event, args...);
    }
    bool empty() const { return bindings.empty() && Listeners<A...>::empty(); }

private:
    static Value MakeDynamic() { return nullptr; }
    template <class X> static Value MakeDynamic(const X& x) { return Encode(x); }
};

// Content reading of bindings: `takesValue` allows a one-argument operation with no arguments given.
void ReadBindings(std::vector<Binding>& out, const Value& v, LoadContext& ctx, bool takesValue);
Value WriteBindings(const std::vector<Binding>& bindings);

template <class... A> void ReadContentField(Event<A...>& event, const Value& v, LoadContext& ctx) {
    ReadBindings(event.bindings, v, ctx, sizeof...(A) == 1);
}
template <class... A> Value WriteContentField(const Event<A...>& event) {
    return WriteBindings(event.bindings);
}

} // namespace engine
