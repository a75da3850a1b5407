#pragma once

#include "engine/core/TypeInfo.h"

#include <string>
#include <vector>

namespace engine {
class Animator;
class Transform;
namespace ui {
class Image;
}
} // namespace engine

namespace frontend {

// The vehicle-unlocked pop-up of the gameplay screen: shows the prize's picture, and its try
// button makes the prize the vehicle of the next run.
class vehiclepop final : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> CarObj, Starts;
    std::vector<std::string> vehiclesprit;
    engine::Ref<engine::ui::Image> mainimage;

    void Start() override;
    void OnEnable() override;

    void CLOSE();
    void Try();
    void HideStarts();
    void Closed();

    static const engine::TypeInfo<vehiclepop> type;
};

// Keeps its object facing the player's vehicle (a look-at source of weight 1 once the level run
// has its vehicle).
class Vehiclerefernce final : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> source;
    float weight = 0;

    void Start() override;
    void LateUpdate() override;

    static const engine::TypeInfo<Vehiclerefernce> type;

private:
    void Bind();
};

// A character of the hero chain wearing the avatar of the current character (GlobalConstant
// SuperheroCharters) while it is shown.
class Setavater final : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::GameObject>> Character;
    std::vector<std::string> Characteravatar;

    void OnEnable() override { Ok(); }
    void OnDisable() override;
    void Ok();

    static const engine::TypeInfo<Setavater> type;
};

} // namespace frontend
