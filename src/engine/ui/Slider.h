#pragma once

#include "engine/core/Event.h"
#include "engine/core/TypeInfo.h"
#include "engine/ui/PointerHandler.h"

namespace engine::ui {

// A value between minValue and maxValue set by pressing or dragging along the slider's rectangle.
// The value always reads clamped (and rounded with wholeNumbers), whatever content or code stored;
// onValueChanged runs when SetValue or the pointer changes it.
class Slider final : public Component, public PointerHandler {
public:
    enum class Direction { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    bool interactable = true;
    Direction direction = Direction::LeftToRight;
    Event<float> onValueChanged;

    float value() const { return Constrain(value_); }
    void SetValue(float value);
    void SetValueWithoutNotify(float value) { value_ = Constrain(value); }
    float normalizedValue() const;
    void SetNormalizedValue(float t);

    unsigned pointerEvents() const override { return kDown | kBeginDrag | kDrag | kEndDrag; }
    void OnPointerDown(const PointerEventData& event) override { FollowPointer(event); }
    void OnDrag(const PointerEventData& event) override { FollowPointer(event); }

private:
    float Constrain(float v) const;
    void FollowPointer(const PointerEventData& event);
    float value_ = 0;

public:
    static inline const TypeInfo<Slider> type{
        "Slider",
        Fields{{"value", &Slider::value_},
               {"minValue", &Slider::minValue},
               {"maxValue", &Slider::maxValue},
               {"wholeNumbers", &Slider::wholeNumbers},
               {"interactable", &Slider::interactable},
               {"direction", &Slider::direction},
               {"onValueChanged", &Slider::onValueChanged}},
        Operations{{"SetValue", &Slider::SetValue}, {"GetValue", &Slider::value}}};
};

} // namespace engine::ui
