#pragma once

#include "engine/core/TypeInfo.h"

namespace track {

// On the player's vehicle: records the save points it drives through (the fall zone puts the
// vehicle back at the last one), sends it back to the start from reset volumes, and in free
// drive offers the parked car it drives into for a rewarded video.
class reset final : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> objpos; // the last "positions" save point passed
    // A "positions" save point was passed in this level run; every vehicle with this component
    // clears it on its first frame, so a swapped-in vehicle starts without one.
    static inline bool firsttime = false;

    void Start() override;
    void OnTriggerEnter(physics::Collider& other) override;
    void OnTriggerExit(physics::Collider& other) override;
    void HideSaveText();

    static inline const engine::TypeInfo<reset> type{
        "reset", engine::Fields{{"objpos", &reset::objpos}},
        engine::Operations{{"HideSaveText", &reset::HideSaveText}}};

private:
    void SavePointTaken();
    void ParkedCarOffer(engine::GameObject& car);
};

} // namespace track
