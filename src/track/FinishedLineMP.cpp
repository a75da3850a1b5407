/*
 * Counts distinct AI-tagged cars entering the trigger; from the second on, it ends the run unless
 * gm.win is already set.
 */
#include "track/FinishedLineMP.h"

#include "physics/Collider.h"
#include "physics/Rigidbody.h"
#include "track/DrivingHost.h"
#include "track/TrackObjects.h"

#include <algorithm>

namespace track {

void FinishedLineMP::OnTriggerEnter(physics::Collider& other) {
    if (!other.CompareTag("AI")) return;
    const physics::Rigidbody* body = other.attachedRigidbody();
    // Colliders on one rigidbody resolve to the same object, so a car's parts are not counted
    // separately.
    const engine::GameObject* car = body ? &body->gameObject() : &other.gameObject();
    // aICount can also come from content, so the bound is clamped to the 16 slots. Cars beyond
    // those are counted but not remembered.
    const auto end =
        counted_.begin() + std::min<std::size_t>(static_cast<std::size_t>(aICount), counted_.size());
    if (std::find(counted_.begin(), end, car) != end) return;
    if (end != counted_.end()) *end = car;
    if (++aICount <= 1) return;
    track::DrivingHost& gm = track::Run();
    if (gm.win) return;
    gm.win = true;
    gm.gameplayPanel->SetActive(false);
    if (physics::Rigidbody* player = gm.vehicleBody()) player->drag = 0;
}

} // namespace track
