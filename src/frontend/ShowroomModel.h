#pragma once

#include "engine/core/TypeInfo.h"

#include <string>

namespace frontend {

// A vehicle on show: when its object first appears it builds, under itself, the visible parts of
// the vehicle the levels drive (the resource `vehicle`, from content/vehicles) without the
// driving components, the colliders or the parts a level run switches on (parachute, flames), so
// the showroom always shows the very car the player will get.
class ShowroomModel final : public engine::Behaviour {
public:
    std::string vehicle;

    void Awake() override;

    static inline const engine::TypeInfo<ShowroomModel> type{
        "ShowroomModel", engine::Fields{{"vehicle", &ShowroomModel::vehicle}}};
};

} // namespace frontend
