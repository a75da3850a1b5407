#pragma once

#include "camera/LevelRunHost.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioSource;
class GameObject;
namespace ui {
class Button;
class Image;
class Text;
} // namespace ui
} // namespace engine

namespace track {

class VehicleStandardInput;

// The gameplay controller's HUD and vehicle references that the vehicle input, the nitro and the
// speedometer work with. They are the controller's own fields (it sits above this folder), lent
// by address; a field left unset reads as a MissingReference naming it, as any scene reference.
struct DrivingHud {
    engine::Ref<VehicleStandardInput>* vsi = nullptr;
    engine::Ref<engine::GameObject>* vehicleObj = nullptr;
    engine::Ref<engine::GameObject>* nosbtn = nullptr;    // object of the nitro button
    engine::Ref<engine::ui::Button>* NosButton = nullptr; // nitro buttons of the two layouts
    engine::Ref<engine::ui::Button>* NosButton1 = nullptr;
    engine::Ref<engine::ui::Button>* RaceButton = nullptr; // the accelerator
    engine::Ref<engine::ui::Image>* Nosbar = nullptr;      // nitro left, fill 0..1
    engine::Ref<engine::ui::Image>* Nosbar1 = nullptr;
    engine::Ref<engine::GameObject>* boosterparticle = nullptr;
    engine::Ref<engine::AudioSource>* NitroSound = nullptr;
    engine::Ref<engine::GameObject>* MotionBlur = nullptr; // carries the nitro effect camera
    engine::Ref<engine::ui::Text>* Speedtxt = nullptr;
};

// The level run's controller as the driving components see it: the camera's view of the run
// plus the HUD. The controller implements both, e.g.
//   track::DrivingHud hud() override { return {.vsi = &vsi, .vehicleObj = &vehicleObj, ...}; }
// and publishes itself when it wakes with camera::LevelRunHost::Publish(this).
class DrivingHost : public camera::LevelRunHost {
public:
    virtual DrivingHud hud() = 0;

    // The published host when it is a DrivingHost, else nullptr.
    // The cast is kept until another host is published: the driving parts ask several times a
    // frame.
    static DrivingHost* current() {
        static unsigned seen = ~0u;
        static DrivingHost* host = nullptr;
        if (camera::LevelRunHost::generation() != seen) {
            seen = camera::LevelRunHost::generation();
            host = dynamic_cast<DrivingHost*>(camera::LevelRunHost::current());
        }
        return host;
    }
};

} // namespace track
