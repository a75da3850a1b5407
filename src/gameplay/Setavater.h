#pragma once

#include "engine/core/TypeInfo.h"

#include <string>
#include <vector>

namespace engine {
class Animator;
}

// The look of the character whose turn it is in the character chain: each character has its
// own figure and avatar, picked by the number of characters used so far.
class Setavater final : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::GameObject>> Character;
    std::vector<std::string> Characteravatar;
    engine::Ref<engine::Animator> animator;

    void OnEnable() override;
    void OnDisable() override;
    void Ok();

    static const engine::TypeInfo<Setavater> type;
};
