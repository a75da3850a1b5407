#pragma once

#include "engine/core/TypeInfo.h"

#include <vector>

namespace frontend {

// The five-star rating panel of the gameplay screen. One to three stars ask again later; four or five
// open the game's store page and never ask again. Either way the result panel comes back.
class rateing final : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::GameObject>> stars; // five
    engine::Ref<engine::GameObject> GtModels, GtModels1;
    std::vector<engine::Ref<engine::GameObject>> StarsAmi;

    void OnEnable() override;
    void OnDisable() override;

    void rate(int i);
    void star();
    void Link();
    void Pop();
    void Adwait();

    static const engine::TypeInfo<rateing> type;

private:
    void SetScale(bool on);
};

} // namespace frontend
