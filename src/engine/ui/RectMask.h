#pragma once

#include "engine/core/TypeInfo.h"

namespace engine::ui {

// Clips everything below its object to its rectangle, for drawing and for pointer presses
// (a scrolling strip's buttons outside its window can be neither seen nor pressed).
class RectMask final : public Component {
public:
    static inline const TypeInfo<RectMask> type{"RectMask"};
};

} // namespace engine::ui
