/*
 * Turns pointer drags into a wheel angle, which Update draws and passes to the vehicle input as a
 * fraction of the maximum angle. The pointer handlers change only the angle and the held state;
 * while nothing is held, Update takes the angle from the driver controls or winds it back to zero.
 * Start has to run first, as it finds the rect and subscribes the handlers.
 */
#include "track/Steeringwheel.h"

#include "engine/core/Time.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Input.h"
#include "track/DriverControls.h"
#include "track/VehicleStandardInput.h"

#include <algorithm>
#include <cmath>

namespace track {

namespace {
constexpr float kDeadRadius = 20; // screen pixels round the centre where a drag turns nothing
}

void Steeringwheel::Start() {
    tmpstreeing = false;
    engine::GameObject& image = UI_Element.get();
    rectT = image.GetComponent<engine::ui::RectTransform>();
    auto& trigger = engine::ui::EventTrigger::On(image);
    listeners_[0] =
        trigger.onDown.AddListener([this](const engine::ui::PointerEventData& e) { PressEvent(e); });
    listeners_[1] =
        trigger.onDrag.AddListener([this](const engine::ui::PointerEventData& e) { DragEvent(e); });
    listeners_[2] =
        trigger.onUp.AddListener([this](const engine::ui::PointerEventData& e) { ReleaseEvent(e); });
}

void Steeringwheel::OnDestroy() {
    engine::GameObject* image = UI_Element.getOrNull();
    // A zero handle means Start has not subscribed yet. The handlers capture this object, so they
    // must not outlive it.
    if (!image || listeners_[0] == 0) return;
    if (auto* trigger = image->GetComponent<engine::ui::EventTrigger>()) {
        trigger->onDown.RemoveListener(listeners_[0]);
        trigger->onDrag.RemoveListener(listeners_[1]);
        trigger->onUp.RemoveListener(listeners_[2]);
    }
}

void Steeringwheel::Update() {
    // Happens once: the first touch or click swaps the placeholder for the wheel's graphic, and
    // the flag keeps it so.
    if (!tmpstreeing && (engine::Input::touchCount() > 0 || engine::Input::GetMouseButtonDown(0))) {
        if (engine::GameObject* placeholder = tempStreeing.getOrNull()) placeholder->SetActive(false);
        if (auto* graphic = UI_Element->GetComponent<engine::ui::Graphic>()) graphic->enabled = true;
        tmpstreeing = true;
    }
    if (!wheelBeingHeld) {
        // Keys and pads hold the wheel where they steer; with them at rest it springs back.
        const float steered = engine::Engine::Current().GetService<track::DriverControls>().state().steer;
        if (steered != 0) {
            wheelAngle = steered * maximumSteeringAngle;
        } else if (wheelAngle != 0) {
            // At the default 200 degrees per second, a wheel at its full 200 degrees takes one
            // second to return.
            wheelAngle = engine::MoveTowards(wheelAngle, 0, wheelReleasedSpeed * engine::Time::deltaTime());
        }
    }
    if (engine::ui::RectTransform* rect = rectT.getOrNull())
        rect->transform().SetLocalEulerAngles({0, 0, -wheelAngle});
    if (maximumSteeringAngle != 0) inp->steer = wheelAngle / maximumSteeringAngle;
}

// Degrees between the screen's up and the way from the centre to the point (0..180).
float Steeringwheel::AngleTo(const engine::Vec2& screen) const {
    const engine::Vec2 d = screen - centerPoint;
    // A zero vector cannot be normalized, and the clamp below keeps rounding from pushing the
    // cosine past 1, where acos gives NaN.
    if (glm::length(d) < 1e-15f) return 0;
    return glm::degrees(std::acos(std::clamp(glm::dot(glm::normalize(d), engine::Vec2(0, 1)), -1.0f, 1.0f)));
}

void Steeringwheel::PressEvent(const engine::ui::PointerEventData& event) {
    wheelBeingHeld = true;
    centerPoint = rectT->ScreenCentre();
    // Drags add only the change since this angle, so the wheel does not jump to the finger when
    // pressed.
    wheelPrevAngle = AngleTo(event.position);
}

void Steeringwheel::DragEvent(const engine::ui::PointerEventData& event) {
    const float a = AngleTo(event.position);
    if (glm::length(event.position - centerPoint) > kDeadRadius) {
        // AngleTo has no sign, so the side of the centre gives the direction. Moving clockwise
        // from 30 to 50 degrees on the right adds 20; from 50 to 30 on the left also adds 20.
        if (event.position.x > centerPoint.x)
            wheelAngle += a - wheelPrevAngle;
        else
            wheelAngle -= a - wheelPrevAngle;
    }
    wheelAngle = std::clamp(wheelAngle, -maximumSteeringAngle, maximumSteeringAngle);
    // Updated inside the dead radius too, so a drag leaving it adds only its latest step.
    wheelPrevAngle = a;
}

void Steeringwheel::ReleaseEvent(const engine::ui::PointerEventData& event) {
    DragEvent(event);
    wheelBeingHeld = false;
}

} // namespace track
