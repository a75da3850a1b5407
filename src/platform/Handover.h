#pragma once

#include "engine/core/Ref.h"
#include "platform/Platform.h"

#include <functional>
#include <type_traits>

namespace platform {

// Turns a member function of a component into a callback for an SDK worker thread: the call is
// posted to the main thread and made there on the next frame, and only if the component still
// exists by then. This is the one way SDK events reach game state.
template <class T, class... A> auto Handover(T& self, void (T::*method)(A...)) {
    engine::Ref<T> ref(&self);
    MainThreadQueue* queue = &Platform::Current().mainThread();
    return [ref, method, queue](const std::decay_t<A>&... args) {
        queue->Post([ref, method, args...] {
            if (T* target = ref.getOrNull()) (target->*method)(args...);
        });
    };
}

// The same for a callable taking the component first: for callbacks that carry more than the
// network's arguments (which advert they belong to, say). The argument types are given explicitly.
template <class... A, class T, class F> std::function<void(const A&...)> HandoverTo(T& self, F fn) {
    engine::Ref<T> ref(&self);
    MainThreadQueue* queue = &Platform::Current().mainThread();
    return [ref, fn, queue](const A&... args) {
        queue->Post([ref, fn, args...] {
            if (T* target = ref.getOrNull()) fn(*target, args...);
        });
    };
}

} // namespace platform
