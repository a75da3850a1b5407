#pragma once

#include "engine/core/Engine.h"

#include <algorithm>
#include <vector>

namespace engine {

// The live (enabled, on an active object) components of one type, in the order they became live.
// The renderer, the mixer and the UI hit tester iterate these instead of walking the scene.
template <class T> class LiveList final : public Service {
public:
    explicit LiveList(Engine& /*engine*/) {}

    static LiveList& Of() { return Engine::Current().GetService<LiveList<T>>(); }
    static const std::vector<T*>& All() { return Of().items_; }

    void Add(T& item) { items_.push_back(&item); }
    void Remove(T& item) { items_.erase(std::remove(items_.begin(), items_.end(), &item), items_.end()); }

private:
    std::vector<T*> items_;
};

} // namespace engine
