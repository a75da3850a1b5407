#pragma once

#include "engine/core/Routine.h"
#include "engine/core/TypeInfo.h"

namespace frontend {

// Random idle animations of on-screen characters: the animator's "Anim" is set to a new pick
// from 0 to 4 every few seconds.

// A new pick every 4 s while the object lives, the first when it becomes active.
class radomanim final : public engine::Behaviour {
public:
    int no = 0;

    void OnEnable() override;
    void Reset();

    static const engine::TypeInfo<radomanim> type;

private:
    void Pick();
};

// A pick on the first frame, then a new one every 5 s while the object is active.
class radomanim1 final : public engine::Behaviour {
public:
    int no = 0;

    void Start() override;

    static const engine::TypeInfo<radomanim1> type;

private:
    engine::Routine Loop();
    void Apply();
};

} // namespace frontend
