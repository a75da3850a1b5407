#pragma once

#include "engine/core/TypeInfo.h"

namespace engine::ui {

// Something drawn on a canvas: a colour (RGBA, 0..1) and whether it catches pointer presses.
// A graphic that catches presses also blocks what lies under it, interactable or not.
class Graphic : public Component {
public:
    Vec4 color{1, 1, 1, 1};
    bool raycastTarget = true;

    static inline const TypeInfo<Graphic> type{
        "Graphic", Fields{{"color", &Graphic::color}, {"raycastTarget", &Graphic::raycastTarget}}};

protected:
    Graphic() = default;
};

} // namespace engine::ui
