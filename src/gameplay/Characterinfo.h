#pragma once

#include "engine/core/TypeInfo.h"

#include <vector>

namespace gameplay {

// The markers of the character chain on the mega-ramp map: the boarding marker of the character
// whose turn it is, the parked vehicles still waiting for their characters, the ending points a
// finished vehicle stands on and the finished vehicles shown there, and the camera that looks
// over the result. Lists are indexed by the chain's counters of GlobalConstant (characters used,
// ending points reached, the character to restore); an index outside a list throws
// IndexOutOfRange naming it.
class Characterinfo final : public engine::Behaviour {
public:
    using Objects = std::vector<engine::Ref<engine::GameObject>>;

    static inline engine::Ref<Characterinfo> instance;

    Objects Points, Carno, EndPoints, EndCarnos;
    engine::Ref<engine::GameObject> Movingcam;

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    void Setpoint();
    void disablepoint();
    void Vehicledisable();
    void Setendpoint();
    void Setcam();
    void Finsihcar();

    static const engine::TypeInfo<Characterinfo> type;
};

} // namespace gameplay
