#pragma once

#include "engine/core/Event.h"
#include "engine/core/TypeInfo.h"
#include "engine/ui/PointerHandler.h"

namespace engine::ui {

// Pointer events of any element (the steering wheel's image, say), for content bindings and for
// code: `EventTrigger::On(image).onDrag.AddListener([this](const PointerEventData& e) { ... })`.
// It takes only the events something is bound to, so the others reach its parents (a drag on a
// clickable image still scrolls the strip around it).
class EventTrigger final : public Component, public PointerHandler {
public:
    Event<> pointerDown, pointerUp, pointerClick, beginDrag, drag, endDrag;
    Listeners<const PointerEventData&> onDown, onUp, onClick, onBeginDrag, onDrag, onEndDrag;

    // The object's trigger, added when it has none.
    static EventTrigger& On(GameObject& object);

    unsigned pointerEvents() const override;
    void OnPointerDown(const PointerEventData& event) override;
    void OnPointerUp(const PointerEventData& event) override;
    void OnPointerClick(const PointerEventData& event) override;
    void OnBeginDrag(const PointerEventData& event) override;
    void OnDrag(const PointerEventData& event) override;
    void OnEndDrag(const PointerEventData& event) override;

    static inline const TypeInfo<EventTrigger> type{"EventTrigger",
                                                    Fields{{"pointerDown", &EventTrigger::pointerDown},
                                                           {"pointerUp", &EventTrigger::pointerUp},
                                                           {"pointerClick", &EventTrigger::pointerClick},
                                                           {"beginDrag", &EventTrigger::beginDrag},
                                                           {"drag", &EventTrigger::drag},
                                                           {"endDrag", &EventTrigger::endDrag}}};
};

} // namespace engine::ui
