/*
 * Passes a pointer call on twice: first to the content-bound event, which gets no pointer data,
 * then to the code listeners, which do. The event system reads pointerEvents() when it looks for a
 * handler and again before later calls, so adding or removing a binding takes effect from the next
 * lookup on.
 */
#include "engine/ui/EventTrigger.h"

namespace engine::ui {

EventTrigger& EventTrigger::On(GameObject& object) {
    if (EventTrigger* existing = object.GetComponent<EventTrigger>()) return *existing;
    return *object.AddComponent<EventTrigger>();
}

unsigned EventTrigger::pointerEvents() const {
    // Either kind of binding is enough to set a bit. With only onDrag bound, the mask starts as
    // kDrag and leaves with kBeginDrag and kEndDrag added, so OnBeginDrag and OnEndDrag may be
    // called with nothing bound to them.
    unsigned events = 0;
    if (!pointerDown.empty() || !onDown.empty()) events |= kDown;
    if (!pointerUp.empty() || !onUp.empty()) events |= kUp;
    if (!pointerClick.empty() || !onClick.empty()) events |= kClick;
    if (!beginDrag.empty() || !onBeginDrag.empty()) events |= kBeginDrag;
    if (!drag.empty() || !onDrag.empty()) events |= kDrag;
    if (!endDrag.empty() || !onEndDrag.empty()) events |= kEndDrag;
    // A drag is followed from its start to its end once any part of it is wanted.
    if (events & (kBeginDrag | kDrag | kEndDrag)) events |= kBeginDrag | kDrag | kEndDrag;
    return events;
}

void EventTrigger::OnPointerDown(const PointerEventData& e) {
    pointerDown.Invoke(*this, "pointerDown");
    onDown.Notify(*this, "onDown", e);
}
void EventTrigger::OnPointerUp(const PointerEventData& e) {
    pointerUp.Invoke(*this, "pointerUp");
    onUp.Notify(*this, "onUp", e);
}
void EventTrigger::OnPointerClick(const PointerEventData& e) {
    pointerClick.Invoke(*this, "pointerClick");
    onClick.Notify(*this, "onClick", e);
}
void EventTrigger::OnBeginDrag(const PointerEventData& e) {
    beginDrag.Invoke(*this, "beginDrag");
    onBeginDrag.Notify(*this, "onBeginDrag", e);
}
void EventTrigger::OnDrag(const PointerEventData& e) {
    drag.Invoke(*this, "drag");
    onDrag.Notify(*this, "onDrag", e);
}
void EventTrigger::OnEndDrag(const PointerEventData& e) {
    endDrag.Invoke(*this, "endDrag");
    onEndDrag.Notify(*this, "onEndDrag", e);
}

} // namespace engine::ui
