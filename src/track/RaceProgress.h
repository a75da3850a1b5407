#pragma once

#include "engine/core/TypeInfo.h"

namespace engine::ui {
class Image;
class Text;
} // namespace engine::ui

namespace track {

// The race HUD's progress bar: how much of the way to the goal the player's car has covered,
// as a filled bar and a percentage. The way is measured from the player's distance to go on
// the first frame it is known; nothing changes on screen unless the shown percent does.
class RaceProgress final : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Image> bar;
    engine::Ref<engine::ui::Text> percent;

    void Update() override;

    static const engine::TypeInfo<RaceProgress> type;

private:
    float startDistance_ = 0; // the player's distance to go when first seen
    int shown_ = -1;
};

} // namespace track
