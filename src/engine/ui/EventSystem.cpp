/*
 * Turns raw pointer positions into handler calls. PointerDown raycasts and fixes which components
 * own the press and the drag; later moves and the release go to those owners, not to whatever lies
 * under the pointer by then. PointerState holds this between calls in one slot per pointer id, so
 * a release without an earlier down does nothing. The focused input field lives in the same
 * service, and a press outside it ends its edit.
 */
#include "engine/ui/EventSystem.h"

#include "engine/core/Engine.h"
#include "engine/core/TypeInfo.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/UiWalk.h"

#include <array>
#include <vector>

namespace engine::ui {
namespace {

struct Pointer {
    bool used = false;
    bool down = false;
    int id = 0;
    Vec2 position{0, 0};
    Vec2 pressPosition{0, 0};
    Ref<GameObject> over;
    Ref<Component> press;
    Ref<Component> drag;
    const Canvas* canvas = nullptr;
    bool dragging = false;
    bool eligibleForClick = false;
};

// Per-engine pointer state. Fixed slots: ten fingers and the mouse are plenty.
struct PointerState final : Service {
    explicit PointerState(Engine& /*engine*/) { canvases.reserve(8); }
    static PointerState& Get() { return Engine::Current().GetService<PointerState>(); }

    Pointer* Find(int id) {
        for (Pointer& p : pointers)
            if (p.used && p.id == id) return &p;
        return nullptr;
    }
    Pointer* FindOrAdd(int id) {
        if (Pointer* p = Find(id)) return p;
        for (Pointer& p : pointers)
            if (!p.used) {
                p = Pointer{};
                p.used = true;
                p.id = id;
                return &p;
            }
        return nullptr;
    }

    std::array<Pointer, 16> pointers;
    std::vector<Canvas*> canvases; // reused by every hit test
    Ref<Component> focused;
};

bool CatchesPresses(const GameObject& object) {
    for (const auto& c : object.components())
        if (const auto* g = dynamic_cast<const Graphic*>(c.get());
            g && g->raycastTarget && g->isActiveAndEnabled())
            return true;
    return false;
}

// The nearest live handler of `events` at or above `object`, up to its canvas.
std::pair<Component*, PointerHandler*> FindHandler(GameObject* object, unsigned events) {
    for (Transform* t = object ? &object->transform() : nullptr; t; t = t->parent()) {
        GameObject& o = t->gameObject();
        for (const auto& c : o.components()) {
            auto* handler = dynamic_cast<PointerHandler*>(c.get());
            if (handler && c->isActiveAndEnabled() && (handler->pointerEvents() & events))
                return {c.get(), handler};
        }
        // Tested after the canvas object's own components, so a handler on the canvas itself can
        // still be found, while one above it can't.
        if (o.GetComponent<Canvas>()) break;
    }
    return {nullptr, nullptr};
}

// Gives nullptr when the component is gone, disabled or no longer asks for this event, since an
// earlier callback may have changed any of these during the gesture.
PointerHandler* HandlerOf(const Ref<Component>& ref, unsigned event) {
    Component* c = ref.getOrNull();
    if (!c || !c->isActiveAndEnabled()) return nullptr;
    auto* handler = dynamic_cast<PointerHandler*>(c);
    return handler && (handler->pointerEvents() & event) ? handler : nullptr;
}

// A std::exception ends here as an error report naming component, hook and object path, so the
// caller goes on to its next step. Other thrown types pass through.
template <class F> void Deliver(const Component& c, const char* hook, F&& call) {
    try {
        call();
    } catch (const std::exception& e) {
        Engine::Current().ReportError(
            std::string(c.typeInfo().name) + "." + hook + " on " + PathOf(c.gameObject()), e);
    }
}

PointerEventData EventFor(const Pointer& p, const Vec2& screen, GameObject* hit) {
    PointerEventData e;
    e.pointerId = p.id;
    e.position = screen;
    // Measured from the last stored position. PointerMove therefore stores the new position last,
    // while PointerDown stores it first and so sends a zero delta.
    e.delta = screen - p.position;
    e.pressPosition = p.pressPosition;
    e.hit = hit;
    e.canvas = p.canvas;
    e.dragging = p.dragging;
    return e;
}

// A hit on the field's object or below it keeps the edit. A press on empty screen passes nullptr,
// which skips the walk and ends the edit.
void EndEditUnless(GameObject* hit) {
    InputField* field = EventSystem::focused();
    if (!field) return;
    for (Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent())
        if (&t->gameObject() == &field->gameObject()) return;
    field->DeactivateInputField();
}

} // namespace

Vec2 PointerEventData::CanvasPosition() const { return canvas ? canvas->ScreenToCanvas(position) : position; }
// Plain division serves deltas as well as positions because the conversion has no offset: at a
// scale of 2, a move of 30 pixels is 15 canvas units.
Vec2 PointerEventData::CanvasDelta() const { return canvas ? canvas->ScreenToCanvas(delta) : delta; }

GameObject* EventSystem::Raycast(const Vec2& screen, const Canvas** canvasOut) {
    PointerState& state = PointerState::Get();
    Canvas::ScreenCanvasesInDrawOrder(state.canvases);
    for (auto it = state.canvases.rbegin(); it != state.canvases.rend(); ++it) {
        Canvas& canvas = **it;
        const Vec2 point = canvas.ScreenToCanvas(screen);
        GameObject* top = nullptr;
        WalkCanvas(canvas, [&](const UiNode& node) {
            // Later nodes overwrite earlier ones, so the last matching node visited wins. The clip
            // test leaves out points where the node's frame reaches beyond its clip area.
            if (node.clip.Contains(point) && node.frame.ContainsCanvasPoint(point) &&
                CatchesPresses(node.object))
                top = &node.object;
            return true;
        });
        if (top) {
            if (canvasOut) *canvasOut = &canvas;
            return top;
        }
    }
    if (canvasOut) *canvasOut = nullptr;
    return nullptr;
}

void EventSystem::PointerDown(int pointerId, const Vec2& screen) {
    PointerState& state = PointerState::Get();
    // A second down for an id that is still down first finishes the old press where it last was,
    // so that press gets its release before the new one begins.
    if (Pointer* existing = state.Find(pointerId); existing && existing->down)
        PointerUp(pointerId, existing->position);
    Pointer* p = state.FindOrAdd(pointerId);
    if (!p) return;
    const Canvas* canvas = nullptr;
    GameObject* hit = Raycast(screen, &canvas);
    EndEditUnless(hit);
    p->down = true;
    p->position = p->pressPosition = screen;
    p->over = hit;
    // Kept for the whole gesture, so later events convert with the scale of the canvas that was
    // pressed, even when the pointer has moved over another one.
    p->canvas = canvas;
    p->dragging = false;
    p->eligibleForClick = true;
    auto [press, pressHandler] = FindHandler(hit, PointerHandler::kDown);
    // A click-only handler is remembered as the press without getting a down call, so PointerUp
    // can check that the release lands on it again.
    if (!press) std::tie(press, pressHandler) = FindHandler(hit, PointerHandler::kClick);
    p->press = press;
    p->drag = FindHandler(hit, PointerHandler::kDrag).first;
    if (pressHandler && (pressHandler->pointerEvents() & PointerHandler::kDown)) {
        const PointerEventData e = EventFor(*p, screen, hit);
        Deliver(*press, "OnPointerDown", [&] { pressHandler->OnPointerDown(e); });
    }
}

void EventSystem::PointerMove(int pointerId, const Vec2& screen) {
    PointerState& state = PointerState::Get();
    Pointer* p = state.Find(pointerId);
    if (!p || !p->down) {
        // A hovering mouse is followed for IsPointerOverGameObject; nothing is delivered.
        if (!p && pointerId == PointerEventData::kMouse) p = state.FindOrAdd(pointerId);
        if (p) {
            p->over = Raycast(screen);
            p->position = screen;
        }
        return;
    }
    GameObject* hit = Raycast(screen);
    p->over = hit;
    // Distance is taken from the press point, not summed over moves: an offset of (6, 8) is
    // exactly 10 and starts the drag, while going out 6 pixels and back doesn't.
    if (!p->dragging && p->drag.getOrNull() && glm::length(screen - p->pressPosition) >= kDragThreshold) {
        p->dragging = true;
        if (p->press.getOrNull() != p->drag.getOrNull()) {
            if (PointerHandler* h = HandlerOf(p->press, PointerHandler::kUp)) {
                const PointerEventData e = EventFor(*p, screen, hit);
                Deliver(*p->press.getOrNull(), "OnPointerUp", [&] { h->OnPointerUp(e); });
            }
            // Cleared so that PointerUp doesn't send this handler a second up.
            p->press = nullptr;
            p->eligibleForClick = false;
        }
        if (PointerHandler* h = HandlerOf(p->drag, PointerHandler::kBeginDrag)) {
            const PointerEventData e = EventFor(*p, screen, hit);
            Deliver(*p->drag.getOrNull(), "OnBeginDrag", [&] { h->OnBeginDrag(e); });
        }
    }
    // The move that starts a drag comes through here too, so OnBeginDrag is followed at once by an
    // OnDrag for the same position.
    if (p->dragging)
        if (PointerHandler* h = HandlerOf(p->drag, PointerHandler::kDrag)) {
            const PointerEventData e = EventFor(*p, screen, hit);
            Deliver(*p->drag.getOrNull(), "OnDrag", [&] { h->OnDrag(e); });
        }
    p->position = screen;
}

void EventSystem::PointerUp(int pointerId, const Vec2& screen) {
    PointerState& state = PointerState::Get();
    Pointer* p = state.Find(pointerId);
    if (!p || !p->down) return;
    // Delivers the last stretch as a move, so a press at (0, 0) released straight at (30, 0) still
    // begins and moves its drag before ending it. It also brings the stored position up to the
    // release point, which leaves the release events with a zero delta.
    if (screen != p->position) PointerMove(pointerId, screen);
    GameObject* hit = Raycast(screen);
    const PointerEventData e = EventFor(*p, screen, hit);
    Component* press = p->press.getOrNull();
    if (PointerHandler* h = HandlerOf(p->press, PointerHandler::kUp))
        Deliver(*press, "OnPointerUp", [&] { h->OnPointerUp(e); });
    if (p->eligibleForClick && press && FindHandler(hit, PointerHandler::kClick).first == press)
        if (PointerHandler* h = HandlerOf(p->press, PointerHandler::kClick))
            Deliver(*press, "OnPointerClick", [&] { h->OnPointerClick(e); });
    if (p->dragging)
        if (PointerHandler* h = HandlerOf(p->drag, PointerHandler::kEndDrag))
            Deliver(*p->drag.getOrNull(), "OnEndDrag", [&] { h->OnEndDrag(e); });
    *p = Pointer{};
    if (pointerId == PointerEventData::kMouse) { // the mouse stays, hovering
        p->used = true;
        p->id = pointerId;
        p->position = screen;
        p->over = hit;
    }
}

bool EventSystem::IsPointerOverGameObject(int pointerId) {
    const Pointer* p = PointerState::Get().Find(pointerId);
    return p && p->over.getOrNull() != nullptr;
}

// Checks from the outside in, so the message names the first obstacle: hidden object, canvas,
// missing Button, disabled, not interactable. The button is called directly, without a pointer
// slot, so no drag starts and EndEditUnless isn't run. The result is empty even when a callback
// threw a std::exception, because Deliver reports that instead.
std::string EventSystem::Click(GameObject& object) {
    const std::string path = PathOf(object);
    if (!object.activeInHierarchy()) return "'" + path + "' is hidden";
    const Canvas* canvas = nullptr;
    FrameOf(object, &canvas);
    if (!canvas || !canvas->isActiveAndEnabled()) return "'" + path + "' is not on a shown canvas";
    Button* button = object.GetComponent<Button>();
    if (!button) return "'" + path + "' has no Button";
    if (!button->isActiveAndEnabled()) return "the Button at '" + path + "' is disabled";
    if (!button->interactable) return "the Button at '" + path + "' is not interactable";
    PointerEventData e;
    e.pointerId = PointerEventData::kMouse;
    e.position = e.pressPosition = ScreenCentreOf(object);
    e.hit = &object;
    e.canvas = canvas;
    Deliver(*button, "OnPointerDown", [&] { button->OnPointerDown(e); });
    Deliver(*button, "OnPointerUp", [&] { button->OnPointerUp(e); });
    Deliver(*button, "OnPointerClick", [&] { button->OnPointerClick(e); });
    return {};
}

InputField* EventSystem::focused() {
    auto* field = dynamic_cast<InputField*>(PointerState::Get().focused.getOrNull());
    return field && field->isFocused() ? field : nullptr;
}

void EventSystem::SetFocus(InputField* field) { PointerState::Get().focused = field; }

} // namespace engine::ui
