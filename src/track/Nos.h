#pragma once

#include "engine/core/TypeInfo.h"
#include "engine/media/Materials.h"

namespace track {

// The refill-pad handler on the player's vehicle: a pad tagged "Nos" that the vehicle drives over
// changes to its used look, stops counting as a pad, and five seconds later the nitro bar is full.
class Nos final : public engine::Behaviour {
public:
    engine::MaterialName activmat; // look of a used pad
    bool once = false;             // a pad was taken, refill pending
    bool once1 = false;            // the refill is scheduled

    void Start() override;
    void Update() override;
    void OnTriggerEnter(physics::Collider& other) override;
    void wait();

    static inline const engine::TypeInfo<Nos> type{
        "Nos", engine::Fields{{"activmat", &Nos::activmat}, {"once", &Nos::once}, {"once1", &Nos::once1}},
        engine::Operations{{"wait", &Nos::wait}}};
};

} // namespace track
