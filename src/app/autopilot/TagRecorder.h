#pragma once

#include "engine/core/TypeInfo.h"

#include <set>
#include <string>
#include <unordered_map>

namespace app {

// The tags of the level objects a vehicle touched, as the level had them when the run began:
// the trigger dispatcher re-tags what it handles, so the recorder looks a touched object up in
// the tags noted at the start. The level validator adds it to the player's vehicle.
class TagRecorder final : public engine::Behaviour {
public:
    const std::unordered_map<const engine::GameObject*, std::string>* originalTags = nullptr;
    std::set<std::string>* met = nullptr;

    void OnTriggerEnter(physics::Collider& other) override;
    void OnCollisionEnter(const physics::Collision& collision) override;

    static inline const engine::TypeInfo<TagRecorder> type{"TagRecorder"};

private:
    void Note(const engine::GameObject& object);
};

} // namespace app
