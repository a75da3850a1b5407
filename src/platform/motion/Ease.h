#pragma once

namespace platform {

// Easing curves for tweens: map linear progress 0..1 to eased progress.
enum class Ease { Linear, InSine, OutSine, InOutSine, InQuad, OutQuad, InOutQuad, OutBack };

float Evaluate(Ease ease, float t);

} // namespace platform
