#pragma once

#include "camera/LevelRunHost.h"
#include "engine/core/Ref.h"
#include "engine/media/Materials.h"

#include <string>
#include <vector>

namespace camera {
class CameraFollow;
}
namespace engine {
class AudioSource;
class Camera;
class Component;
class GameObject;
class Transform;
namespace ui {
class Button;
class Image;
class Text;
} // namespace ui
} // namespace engine
namespace physics {
class Rigidbody;
}

namespace track {

class VehicleStandardInput;

// The HUD and vehicle references that the vehicle input, the nitro and the speedometer work
// with, lent by address; a field left unset reads as a MissingReference naming it, as any scene
// reference.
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

// The level run as the track objects see it: the run state and the scene references they read
// and write, and the run's operations they call (the finish, the loss, the vehicle hand-over, the
// timer bonus, the character chain). The windowed front end pauses and resumes the run through it
// too (the pause key, a lost controller, the window losing focus). The gameplay controller sits
// above this folder: it derives from this class, so these are its own fields under their own
// names, implements the operations, and publishes itself when it wakes with
// camera::LevelRunHost::Publish(this). A derived component that publishes these fields in its
// type table defines the table outside its class body: the member pointers of a base need the
// complete class.
class DrivingHost : public camera::LevelRunHost {
public:
    template <class T> using Ref = engine::Ref<T>;
    using Object = engine::Ref<engine::GameObject>;
    using Place = engine::Ref<engine::Transform>;
    using Objects = std::vector<Object>;

    // --- the run's choices and state shared with the track objects
    int currentLevel = 0, currentVehicle = 0;
    bool win = false, gameover = false, finish = false, isGameOver = false;
    bool Follow = false, Savepoint = false, LastPoint = false, onetime = false;
    bool isMultiplayerMode = false; // set by set-up for races (one scene serves every game type)
    int CollectCoins = 0, CollectCheckPoint = 0, totalcheckpoint = 0;
    int watchvideoCarno = 0;
    std::vector<engine::MaterialName> skyboxes;

    // --- the vehicle, its spots and the save points
    Object vehicleObj;
    Place vehiclePos, ParkingvehiclePos, FinalVehiclePosition;
    Object resetpos, previousposition, followcheckpoint;
    Object FreeModeAdVehicle, tempobj;

    // --- cameras and driving
    Ref<VehicleStandardInput> vsi;
    Object maincam, MotionBlur, Parkingcam, CharacterCamer, CharacterController;
    Ref<physics::Rigidbody> playerRig;

    // --- sound
    Ref<engine::AudioSource> bottlesounds, CarhitSound, Publichitsound, NitroSound, CheckPointSound;
    Objects Sounds;

    // --- HUD and panels
    Objects MultiplayerObj, ModeText, Hearts;
    Ref<engine::ui::Text> Speedtxt;
    Object nosbtn, Giftpack, GiftPanel, gameplayPanel, pausePanel, FadeinImag, WatchVideoAdPanel,
        boosterparticle;
    Object OnemoreChance, SaveText, PreComplete, CoinsAimation, CoinsRewardPanel, CoinsParticles;
    Object Newcarwatchvideoad;
    Ref<engine::ui::Image> Nosbar, Nosbar1, orignal;
    Ref<engine::ui::Button> NosButton, NosButton1, RaceButton;
    std::vector<std::string> carsprite;
    std::vector<std::string> Flags; // country flag pictures, indexed by the stored "CurrentCountry"

    // --- the run's operations
    virtual void MissionComplete() = 0;
    virtual void MissionFail() = 0;
    // Hands the vehicle to the camera and the vehicle input.
    virtual void OnVehicle() = 0;
    // Adds seconds to the level timer (a sky gate, a taken time offer); nothing without one.
    virtual void AddLevelTime(float seconds) = 0;
    // The character chain: the next character from an ending point of either kind, and the end.
    virtual void Newplayer() = 0;
    virtual void Newplayer1() = 0;
    virtual void Result() = 0;
    // A reset pad puts the vehicle back; a free-drive time offer asks for the vehicle advert.
    virtual void ResetVehicle() = 0;
    virtual void watchvideoadtonewcar() = 0;
    // The run's pause and resume, as its pause and resume buttons give them.
    virtual void Pause() = 0;
    virtual void Resume() = 0;
    // The controller as a component, for the fields content may add to it by name.
    virtual engine::Component& component() = 0;

    // camera::LevelRunHost
    bool levelWon() const override { return win; }
    bool levelLost() const override { return gameover; }
    int vehicleIndex() const override { return currentVehicle; }

    DrivingHud hud();
    // The vehicle's rigid body, or nullptr when there is no vehicle.
    physics::Rigidbody* vehicleBody() const;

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

// The follow camera on the main camera rig, and the driving camera on its first child; BadValue
// when the rig lacks them.
camera::CameraFollow& FollowCamera(const DrivingHost& run);
engine::Camera& DrivingCamera(const DrivingHost& run);

} // namespace track
