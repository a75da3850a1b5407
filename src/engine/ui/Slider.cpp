/*
 * Keeps a slider's value within its limits and lets the pointer set it. A pointer position becomes
 * a fraction of the track, then a value, and SetValue reports it only if it changed.
 */
#include "engine/ui/Slider.h"

#include "engine/ui/Layout.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

float Slider::Constrain(float v) const {
    // Ordered here because std::clamp needs lo <= hi and the limits may be given reversed.
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    // NaN would pass through the clamp unchanged.
    if (std::isnan(v)) v = lo;
    v = std::clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

void Slider::SetValue(float value) {
    const float before = this->value();
    value_ = Constrain(value);
    if (value_ != before) onValueChanged.Invoke(*this, "onValueChanged", value_);
}

float Slider::normalizedValue() const {
    return maxValue == minValue ? 0.0f : (value() - minValue) / (maxValue - minValue);
}

void Slider::SetNormalizedValue(float t) {
    // Reversed limits work too: from 10 to 0, t = 0.25 gives 7.5.
    SetValue(minValue + (maxValue - minValue) * std::clamp(t, 0.0f, 1.0f));
}

void Slider::FollowPointer(const PointerEventData& event) {
    if (!interactable) return;
    const ElementFrame f = FrameOf(gameObject());
    const Vec2 local = f.FromCanvas(event.CanvasPosition());
    const Rect& r = f.local;
    const bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
    const float extent = vertical ? r.size.y : r.size.x;
    if (extent <= 0) return;
    float t = vertical ? (local.y - r.min.y) / extent : (local.x - r.min.x) / extent;
    // A quarter of the way from the left on a RightToLeft slider becomes 0.75.
    if (direction == Direction::RightToLeft || direction == Direction::TopToBottom) t = 1 - t;
    SetNormalizedValue(t);
}

} // namespace engine::ui
