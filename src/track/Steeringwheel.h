#pragma once

#include "engine/core/TypeInfo.h"
#include "engine/ui/RectTransform.h"

#include <cstddef>

namespace engine::ui {
struct PointerEventData;
}
namespace track {

class VehicleStandardInput;

// The on-screen steering wheel: turned by dragging round its centre, it springs back when let go
// and sets the vehicle input's steering from its angle. When no finger holds it, it follows the
// driver controls' steering, so keys and pads turn the wheel the player sees.
class Steeringwheel final : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> UI_Element; // the wheel's image
    engine::Ref<engine::ui::RectTransform> rectT;
    engine::Vec2 centerPoint{0, 0};
    float maximumSteeringAngle = 200; // degrees
    float wheelReleasedSpeed = 200;   // degrees per second
    float wheelAngle = 0;
    float wheelPrevAngle = 0;
    engine::Ref<VehicleStandardInput> inp;
    bool wheelBeingHeld = false;
    engine::Ref<engine::GameObject> tempStreeing; // placeholder hidden on the first touch
    engine::Ref<engine::GameObject> MainStreeing;
    bool tmpstreeing = false;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void PressEvent(const engine::ui::PointerEventData& event);
    void DragEvent(const engine::ui::PointerEventData& event);
    void ReleaseEvent(const engine::ui::PointerEventData& event);

    static inline const engine::TypeInfo<Steeringwheel> type{
        "Steeringwheel", engine::Fields{{"UI_Element", &Steeringwheel::UI_Element},
                                        {"rectT", &Steeringwheel::rectT},
                                        {"maximumSteeringAngle", &Steeringwheel::maximumSteeringAngle},
                                        {"wheelReleasedSpeed", &Steeringwheel::wheelReleasedSpeed},
                                        {"wheelAngle", &Steeringwheel::wheelAngle},
                                        {"inp", &Steeringwheel::inp},
                                        {"wheelBeingHeld", &Steeringwheel::wheelBeingHeld},
                                        {"tempStreeing", &Steeringwheel::tempStreeing},
                                        {"MainStreeing", &Steeringwheel::MainStreeing},
                                        {"tmpstreeing", &Steeringwheel::tmpstreeing}}};

private:
    float AngleTo(const engine::Vec2& screen) const;
    std::size_t listeners_[3] = {0, 0, 0};
};

} // namespace track
