#pragma once

#include "app/replay/Recording.h"
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"

namespace app::replay {

// The best run of a level shown beside the live one: a see-through copy of the vehicle it was
// driven with, moved along the run's recorded path in step with the live run's fixed steps.
// It is drawn shapes only (no body, collider or behaviour), so the simulation never meets it.
class Ghost final : public engine::System {
public:
    static constexpr float kOpacity = 0.4f;

    // Builds the ghost car in the scene; the run's clock starts now.
    Ghost(engine::Engine& engine, const Recording& best);
    ~Ghost() override;
    Ghost(const Ghost&) = delete;
    Ghost& operator=(const Ghost&) = delete;

    void AfterUpdate() override;

    // The ghost's object (it belongs to the scene and goes with it).
    engine::GameObject* object() const { return object_.getOrNull(); }

private:
    engine::Engine& engine_;
    std::vector<PathPoint> path_;
    engine::Ref<engine::GameObject> object_;
    double startFixedTime_ = 0;
    std::size_t segment_ = 0;
};

// The vehicle prefab's look alone: its active objects with their transforms and shape renderers,
// drawn at `opacity` and casting no shadow; every other component is left out.
engine::Value GhostLook(const engine::Value& vehiclePrefab, float opacity);

} // namespace app::replay
