#pragma once

#include "engine/core/Math.h"

namespace render {

// The interface's colours as drawn. With the colour-blind-safe palette on, the reds and greens
// that tell states apart (time running out, a place won or lost, go and stop) are drawn as
// orange and sky blue, which differ for every kind of colour blindness; other colours stay.
void SetColourBlindSafe(bool on);
bool colourBlindSafe();
engine::Vec4 PaletteColour(const engine::Vec4& colour);

} // namespace render
