/*
 * Collects the tags of the objects touched, by trigger or collision, in a set supplied from
 * outside; while met is null, contacts are ignored.
 */
#include "app/autopilot/TagRecorder.h"

#include "engine/core/GameObject.h"
#include "physics/Collider.h"
#include "physics/Collision.h"

namespace app {

void TagRecorder::Note(const engine::GameObject& object) {
    if (!met) return;
    const std::string* tag = &object.tag();
    // An object without a noted tag falls back to its current one.
    if (originalTags)
        if (auto it = originalTags->find(&object); it != originalTags->end()) tag = &it->second;
    if (*tag != "Untagged") met->insert(*tag);
}

void TagRecorder::OnTriggerEnter(physics::Collider& other) { Note(other.gameObject()); }

void TagRecorder::OnCollisionEnter(const physics::Collision& collision) {
    if (collision.other) Note(collision.gameObject());
}

} // namespace app
