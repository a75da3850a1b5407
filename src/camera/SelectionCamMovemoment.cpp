/*
 * Turns the camera about the vehicle once a frame. Update first settles whether the current press
 * began on a button; if it did not, the swipe state decides how x, the spin, is eased. The turn by
 * x comes last and in either case, and x is kept between frames, so the spin carries on while a
 * finger rests or a button is held.
 */
#include "camera/SelectionCamMovemoment.h"

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Input.h"
#include "platform/TouchPad.h"

#include <algorithm>

namespace camera {

using engine::Input;
using engine::TouchPhase;

namespace {
constexpr float kIdleShare = 0.02f; // of cameraRotateSpeed: 0.1 degrees per frame by default
constexpr float kEase = 3;          // per second

// A pad that is not set counts as 0. With the default speed of 5, the limit of 2 keeps the spin
// aimed for within 10 degrees per frame.
float PadValue(const engine::Ref<platform::TouchPad>& pad) {
    const platform::TouchPad* p = pad.getOrNull();
    return p ? std::clamp(p->horizontalAxisValue(), -2.0f, 2.0f) : 0.0f;
}

bool SteeredWithoutTouch(const engine::Ref<platform::TouchPad>& pad) {
    const platform::TouchPad* p = pad.getOrNull();
    return p && p->steeredWithoutTouch();
}

// Climbs from the object hit to the root, since the hit may be a child of the pad; no hit gives
// false.
bool OnPad(const engine::GameObject* hit) {
    for (const engine::Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent())
        if (t->gameObject().GetComponent<platform::TouchPad>()) return true;
    return false;
}
// Over a button or panel, not over the swipe areas themselves (they are interface elements too).
bool OverButtons(int pointerId, const engine::Vec2& screen) {
    using engine::ui::EventSystem;
    return EventSystem::IsPointerOverGameObject(pointerId) && !OnPad(EventSystem::Raycast(screen));
}

} // namespace

// One finger, or on the desktop the mouse dragging a pad or an arrow key, is a swipe.
SelectionCamMovemoment::Swipe SelectionCamMovemoment::CurrentSwipe() const {
    const int touches = Input::touchCount();
    if (touches == 1) return Input::GetTouch(0).phase == TouchPhase::Moved ? Swipe::Moving : Swipe::Holding;
    if (touches > 1) return Swipe::None;
    if (SteeredWithoutTouch(touchPad) || SteeredWithoutTouch(touchPad1)) return Swipe::Moving;
    return Input::GetMouseButton(0) ? Swipe::Holding : Swipe::None;
}

void SelectionCamMovemoment::FollowPress() {
    // A touch is judged only in the frame it begins; the answer then stands while the finger
    // moves, even off the button.
    if (Input::touchCount() > 0) {
        const engine::Touch& touch = Input::GetTouch(0);
        if (touch.phase == TouchPhase::Began) pressOnButtons_ = OverButtons(touch.fingerId, touch.position);
        return;
    }
    // Once the last finger is lifted control comes here, and the mark is cleared as long as the
    // mouse button is up.
    if (Input::GetMouseButtonDown(0))
        pressOnButtons_ = OverButtons(engine::ui::PointerEventData::kMouse, Input::mousePosition());
    else if (!Input::GetMouseButton(0))
        pressOnButtons_ = false;
}

void SelectionCamMovemoment::Update() {
    FollowPress();
    if (!pressOnButtons_) {
        // At 60 frames per second this is 0.05, so x covers a twentieth of the remaining gap each
        // frame.
        const float ease = kEase * engine::Time::deltaTime();
        switch (CurrentSwipe()) {
        case Swipe::Moving:
            // The pads act in turn, so one at rest pulls x back a little: from 0 with ease 0.05, a
            // first pad at 1 gives 0.25 and a second at 0 makes it 0.2375.
            x = engine::Lerp(x, PadValue(touchPad) * cameraRotateSpeed, ease);
            x = engine::Lerp(x, PadValue(touchPad1) * cameraRotateSpeed, ease);
            break;
        case Swipe::Holding:
            break;
        case Swipe::None:
            x = engine::Lerp(x, cameraRotateSpeed * kIdleShare, ease);
            break;
        }
    }
    if (const engine::Transform* centre = vehicleRoot.getOrNull())
        transform().RotateAround(centre->position(), engine::kUp, x);
}

} // namespace camera
