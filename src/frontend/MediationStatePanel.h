#pragma once

#include "engine/core/Routine.h"
#include "engine/core/TypeInfo.h"

namespace engine::ui {
class Text;
}

namespace frontend {

// The test button's view of the advert mediation: how many units of each format the second
// network has and how many are loaded, and whether the network can be reached; refreshed twice a
// second while it is up.
class MediationStatePanel final : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Text> report;

    void OnEnable() override;
    void Close() { gameObject().SetActive(false); }

    static const engine::TypeInfo<MediationStatePanel> type;

private:
    engine::Routine Refresh();
    void Write();
};

} // namespace frontend
