#pragma once

#include "engine/core/TypeInfo.h"

namespace frontend {

// The menu's short fake loading panel between two panels: a medium-rectangle advert shows while
// it is up, and the end of the panel's animation calls LoadingDisable.
class FakeLoadingDisable final : public engine::Behaviour {
public:
    void OnEnable() override;
    void OnDisable() override;
    void LoadingDisable();

    static const engine::TypeInfo<FakeLoadingDisable> type;
};

} // namespace frontend
