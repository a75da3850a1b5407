// A game controller plugged in during a level run (SDL's virtual joystick stands in for one):
// it is opened, its trigger and stick drive the car, and pulling it out pauses the run.
#include "GameplayFixture.h"

#include "frontend/ControlBindings.h"
#include "physics/VehicleController.h"
#include "render/ControlBridge.h"
#include "render/Gamepads.h"
#include "render/RunPause.h"
#include "track/DriverControls.h"

#include "engine/core/Time.h"

#include <SDL.h>

namespace {

class HotPlugTest : public gameplay_test::GameplayTest {
protected:
    // One frame of the window's loop for the devices: SDL's events through the controllers to
    // the mapped controls and the driver's controls, then the game's frame.
    void Frame() {
        SDL_Event e;
        while (SDL_PollEvent(&e))
            if (pads.Handle(e, input, engine->GetService<frontend::ControlBindings>()) ==
                render::Gamepads::Change::InUseRemoved)
                render::PauseLevelRun();
        bridge.Apply(*engine, input.state());
        input.EndFrame();
        Step();
    }
    const track::DriverControls::State& driver() {
        return engine->GetService<track::DriverControls>().state();
    }

    render::Gamepads pads;
    render::InputMapper input;
    render::ControlBridge bridge;
};

TEST_F(HotPlugTest, AControllerAddedMidRunDrivesAndRemovingItPausesTheRun) {
    Play(5, 16, 3); // parking: driving from the first frame
    for (int i = 0; i < 30; ++i)
        Frame();
    ASSERT_EQ(pads.count(), 0);
    ASSERT_TRUE(Active("Canvas/HUD")) << "the driving panel is up";

    const int device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                 SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(device, 0) << SDL_GetError();
    SDL_Joystick* stick = SDL_JoystickOpen(device);
    ASSERT_NE(stick, nullptr) << SDL_GetError();
    Frame();
    EXPECT_EQ(pads.count(), 1) << "opened as it arrived";

    // Triggers rest at the bottom of the raw range and SDL reports them from 0 there; this one is
    // pulled to 70 % of its travel, and the stick a little to the right.
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_TRIGGERLEFT, -32768);
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_TRIGGERRIGHT,
                               static_cast<Sint16>(0.7 * 65535 - 32768));
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTX, 14000);
    const engine::Vec3 start = gm().vehicleObj->transform().position();
    for (int i = 0; i < 120; ++i)
        Frame();
    EXPECT_NEAR(driver().throttle, (0.7f - 0.15f) / 0.85f, 0.02f) << "part of the trigger's travel";
    EXPECT_EQ(driver().brake, 0.0f);
    EXPECT_NEAR(driver().steer, (14000 / 32767.0f - 0.15f) / 0.85f, 0.02f);
    const auto* car = gm().vehicleObj->GetComponent<physics::VehicleController>();
    EXPECT_GT(car->m_speed, 2.0f) << "the car drives off";
    EXPECT_GT(car->steerInput, 0.2f) << "and turns right";
    EXPECT_FLOAT_EQ(car->throttleInput, driver().throttle)
        << "the trigger's part throttle reaches the car under the default (phone) rules";
    EXPECT_GT(glm::length(gm().vehicleObj->transform().position() - start), 2.0f);

    SDL_JoystickClose(stick);
    ASSERT_EQ(SDL_JoystickDetachVirtual(device), 0) << SDL_GetError();
    Frame();
    EXPECT_EQ(pads.count(), 0);
    EXPECT_TRUE(Active("Canvas/PausePanel")) << "the run waits for the player";
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_EQ(driver().throttle, 0.0f) << "nothing held on the lost controller drives on";
}

// A virtual controller with motors: what the game asks of them is kept.
struct Motors {
    int low = -1, high = -1;
    static int Rumble(void* self, Uint16 low, Uint16 high) {
        static_cast<Motors*>(self)->low = low;
        static_cast<Motors*>(self)->high = high;
        return 0;
    }
};

int AttachWithMotors(Motors& motors) {
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.userdata = &motors;
    desc.Rumble = &Motors::Rumble;
    return SDL_JoystickAttachVirtualEx(&desc);
}

TEST_F(HotPlugTest, RumbleShakesOnlyTheControllerInUse) {
    Motors idle, used;
    const int first = AttachWithMotors(idle), second = AttachWithMotors(used);
    ASSERT_GE(first, 0) << SDL_GetError();
    ASSERT_GE(second, 0) << SDL_GetError();
    SDL_Joystick* stick = SDL_JoystickOpen(second);
    Frame();
    ASSERT_EQ(pads.count(), 2);
    pads.Rumble(1, 0.5f, 200);
    EXPECT_EQ(used.low, -1) << "no controller has been used yet";

    SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_A, 1);
    Frame();
    pads.Rumble(1, 0.5f, 200);
    EXPECT_EQ(used.low, 65535);
    EXPECT_EQ(used.high, 32767);
    EXPECT_EQ(idle.low, -1);

    SDL_JoystickClose(stick);
    // Device indexes shift down as devices go: the second goes first, then the first.
    SDL_JoystickDetachVirtual(second);
    SDL_JoystickDetachVirtual(first);
    Frame();
    EXPECT_EQ(pads.count(), 0);
}

} // namespace
