#include "DrivingFixture.h"

#include "engine/media/ShapeRenderer.h"
#include "engine/ui/Input.h"
#include "state/GlobalConstant.h"
#include "track/Nos.h"
#include "track/VehicleNitro.h"

#include <string>

namespace driving_test {
namespace {

using Control = track::DriverControls::Control;

class NitroTest : public DrivingTest {
protected:
    track::VehicleNitro1& nitro() { return *carObject().GetComponent<track::VehicleNitro1>(); }
    float fov() { return run().MotionBlur->GetComponent<engine::Camera>()->fieldOfView; }
    bool flames() { return Find("/Car/Flame1").activeSelf() && Find("/Car/Flame2").activeSelf(); }
    void SetBar(float fill) { run().Nosbar->fillAmount = run().Nosbar1->fillAmount = fill; }
    // Holds the accelerator until the car's nose passes z (or 10 s pass).
    void DriveTo(float z) {
        controls().Set(Control::Throttle, 1);
        for (int i = 0; i < 600 && carObject().transform().position().z < z; ++i)
            Step();
    }
    void TapNitro() {
        controls().Set(Control::Nitro, 0);
        Step();
        controls().Set(Control::Nitro, 1);
        StepFixed(2);
    }
};

// A trigger across the road at z, tagged `tag`.
std::string Zone(const std::string& name, const std::string& tag, float z) {
    return R"(, {"name": ")" + name + R"(", "tag": ")" + tag + R"(", "transform": {"position": [0, 1, )" +
           std::to_string(z) +
           R"(]}, "components": [{"type": "BoxCollider", "isTrigger": true, "size": [20, 2, 1]},
        {"type": "ShapeRenderer", "material": "nitro_blue"}]})";
}

TEST_F(NitroTest, HoldingNitroPushesPastTopSpeedDrainsTheBarAndWidensTheView) {
    Load();
    ASSERT_TRUE(DriveUpTo(29.5f));
    StepSeconds(1);
    const float top = car().m_speed;
    ASSERT_NEAR(top, 30, 0.5);
    controls().Set(Control::Nitro, 1);
    StepSeconds(2);
    EXPECT_GT(car().m_speed, top + 15) << "10 m/s² along the nose for 2 s";
    EXPECT_NEAR(bar(), 1 - 0.175f * 2, 0.01f);
    EXPECT_FLOAT_EQ(run().Nosbar1->fillAmount, bar());
    EXPECT_FLOAT_EQ(fov(), 80);
    EXPECT_TRUE(flames());
    EXPECT_TRUE(run().boosterparticle->activeSelf());
    EXPECT_FALSE(run().NosButton->interactable);
    EXPECT_FALSE(run().RaceButton->interactable);

    controls().Set(Control::Nitro, 0);
    StepSeconds(0.2);
    EXPECT_GT(fov(), 60) << "the view eases back";
    StepSeconds(0.5);
    EXPECT_FLOAT_EQ(fov(), 60);
    EXPECT_FALSE(flames());
    EXPECT_FALSE(run().boosterparticle->activeSelf());
    EXPECT_TRUE(run().NosButton->interactable);
    EXPECT_TRUE(run().RaceButton->interactable);
    EXPECT_FALSE(track::VehicleNitro1::NitroClicked);
}

// A low bar cuts the boost at 0.1 and locks the buttons; a press then is dropped; once the bar
// has been below 0.85 for 3 s it refills at 0.125 a second and the buttons take presses again.
TEST_F(NitroTest, AnEmptyBarCutsTheBoostAndLocksTheButtonsUntilTheRefill) {
    Load();
    SetBar(0.3f);
    controls().Set(Control::Nitro, 1);
    StepSeconds(1);
    EXPECT_TRUE(track::VehicleNitro1::NitroClicked);
    StepSeconds(0.3); // the bar reaches 0.1 after (0.3 - 0.1) / 0.175 = 1.14 s
    EXPECT_FALSE(track::VehicleNitro1::NitroClicked);
    EXPECT_NEAR(bar(), 0.1f, 0.01f);
    EXPECT_FALSE(run().NosButton->interactable);
    EXPECT_FALSE(run().NosButton1->interactable);
    TapNitro();
    EXPECT_FALSE(track::VehicleNitro1::NitroClicked) << "locked buttons drop the press";

    StepSeconds(2.5); // the cut-off restarts the 3 s the bar must stay low
    EXPECT_FALSE(run().NosButton->interactable);
    StepSeconds(0.7);
    EXPECT_TRUE(run().NosButton->interactable);
    EXPECT_GT(bar(), 0.11f);
    TapNitro();
    EXPECT_TRUE(track::VehicleNitro1::NitroClicked);
    controls().Set(Control::Nitro, 0);
    StepSeconds(10);
    EXPECT_NEAR(bar(), 0.85f, 0.01f) << "the slow refill stops at 0.85";
}

TEST_F(NitroTest, ARefillPadFillsTheBarFiveSecondsAfterItIsDrivenOver) {
    Load(Zone("Pad", "Nos", 12), R"(, {"type": "Nos", "activmat": "neon_green"})");
    SetBar(0.2f);
    DriveTo(13);
    controls().Set(Control::Throttle, 0);
    engine::GameObject& pad = Find("/Pad");
    EXPECT_EQ(pad.tag(), "Untagged");
    EXPECT_EQ(pad.GetComponent<engine::ShapeRenderer>()->material.str(), "neon_green");
    StepSeconds(4.5);
    EXPECT_LT(bar(), 1);
    StepSeconds(0.6);
    EXPECT_FLOAT_EQ(bar(), 1);
    EXPECT_FLOAT_EQ(run().Nosbar1->fillAmount, 1);
}

// Pickups and automatic zones fill the bar and hide themselves until they come back; automatic
// zones boost without the button, and own the nitro (a big stunt) in mega-ramp and GT-stunt runs
// and always for "AutoNitro1", which also ends its boost when it comes back.
TEST_F(NitroTest, PickupsAndAutomaticZonesPerGameType) {
    struct Case {
        const char* tag;
        int type;
        bool boosts, bigStunt;
        double back; // seconds until the object shows again
        bool boostAfterBack;
    };
    const Case cases[] = {
        {"Nitor", 0, false, false, 5, false},    {"AutoNitro", 0, true, false, 4, true},
        {"AutoNitro", 3, true, true, 4, true},   {"AutoNitro", 4, true, true, 4, true},
        {"AutoNitro1", 0, true, true, 7, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tag) + " in game type " + std::to_string(c.type));
        state::GlobalConstant::ResetToInitial();
        state::GlobalConstant::modeno = c.type;
        controls().ReleaseAll();
        Load(Zone("Zone", c.tag, 8));
        SetBar(0.5f);
        run().nosbtn->SetActive(false);
        controls().Set(Control::Throttle, 1);
        for (int i = 0; i < 600 && Find("/Zone").activeSelf(); ++i)
            Step();
        controls().Set(Control::Throttle, 0);
        ASSERT_FALSE(Find("/Zone").activeSelf()) << "the car drove through";
        EXPECT_EQ(track::VehicleNitro1::NitroClicked, c.boosts);
        EXPECT_EQ(state::GlobalConstant::BigStunt, c.bigStunt);
        EXPECT_NEAR(bar(), 1, 0.01f);
        EXPECT_TRUE(run().nosbtn->activeSelf());
        EXPECT_TRUE(Find("/Car/NitroFx").activeSelf());
        EXPECT_FALSE(Find("/Zone").activeSelf());
        if (c.bigStunt) {
            input().IsNitroup();
            EXPECT_TRUE(track::VehicleNitro1::NitroClicked) << "the buttons cannot stop a big stunt";
        }
        StepSeconds(c.back - 0.2);
        EXPECT_FALSE(Find("/Zone").activeSelf());
        StepSeconds(0.3);
        EXPECT_TRUE(Find("/Zone").activeSelf());
        EXPECT_FALSE(state::GlobalConstant::BigStunt);
        EXPECT_EQ(track::VehicleNitro1::NitroClicked, c.boostAfterBack);
        track::VehicleNitro1::NitroClicked = false;
    }
}

TEST_F(NitroTest, SlowDownZonesWeakenOrCutTheBoostForAMoment) {
    struct Case {
        const char* tag;
        float drag;
        double lasts;
        bool boostGoesOn;
    };
    const Case cases[] = {{"Reduce", 0.75f, 1.25, true}, {"Reduce1", 1.25f, 2, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        controls().ReleaseAll();
        Load(Zone("Zone", c.tag, 6));
        controls().Set(Control::Nitro, 1);
        DriveTo(6.5f);
        EXPECT_FLOAT_EQ(nitro().value, 2);
        EXPECT_FLOAT_EQ(nitro().maxVelocity, 12);
        EXPECT_FLOAT_EQ(body().drag, c.drag);
        EXPECT_EQ(track::VehicleNitro1::NitroClicked, c.boostGoesOn);
        StepSeconds(c.lasts + 0.05);
        EXPECT_FLOAT_EQ(nitro().value, 20) << "stronger than before, and it stays so";
        EXPECT_FLOAT_EQ(nitro().maxVelocity, 30);
        EXPECT_FLOAT_EQ(body().drag, 0);
        controls().Set(Control::Nitro, 0);
        StepFixed();
        track::VehicleNitro1::NitroClicked = false;
    }
}

// What a nitro press does under the game-wide flags: the boost-disable zone lets it only zero
// the drag; a big stunt ignores it; a stunt camera keeps the view and the booster effect still
// while the push and the flames go on; mega-ramp runs widen the view to 75 at most.
TEST_F(NitroTest, NitroPressUnderTheGameWideFlags) {
    struct Case {
        const char* name;
        bool boosterPressing, bigStunt, stuntcam;
        int type;
        bool boosts;
        float drag, fov;
    };
    const Case cases[] = {
        {"plain", false, false, false, 0, true, 0, 80},
        {"boost-disable zone", true, false, false, 0, false, 0, 60},
        {"big stunt", false, true, false, 0, false, 0.42f, 60},
        {"stunt camera", false, false, true, 0, true, 0, 60},
        {"mega ramp", false, false, false, 3, true, 0, 75},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        state::GlobalConstant::ResetToInitial();
        state::GlobalConstant::modeno = c.type;
        controls().ReleaseAll();
        Load();
        state::GlobalConstant::BoosterPressing = c.boosterPressing;
        state::GlobalConstant::stuntcam = c.stuntcam;
        state::GlobalConstant::BigStunt = c.bigStunt;
        body().drag = 0.42f;
        input().IsNitrodown();
        EXPECT_FLOAT_EQ(body().drag, c.drag);
        EXPECT_EQ(track::VehicleNitro1::NitroClicked, c.boosts);
        StepSeconds(1);
        EXPECT_FLOAT_EQ(fov(), c.fov);
        EXPECT_EQ(flames(), c.boosts);
        EXPECT_EQ(run().boosterparticle->activeSelf(), c.boosts && !c.stuntcam);
        if (c.boosts) {
            EXPECT_GT(car().m_speed, 8) << "pushed without the accelerator";
        }
        input().IsNitroup();
        StepFixed();
    }
}

// Desktop: the nitro key (or the nitro control) boosts with the accelerator on and leaves the
// bar alone; the impulse mode kicks once per press.
TEST_F(NitroTest, DesktopNitroKeyBoostsWithoutTheBar) {
    track::SetInputPlatform(track::InputPlatform::Desktop);
    Load();
    engine::Input::SetKey(engine::KeyCode::N, true);
    StepSeconds(1);
    EXPECT_TRUE(nitro().isNitro);
    EXPECT_EQ(input().race, 1);
    EXPECT_GT(car().m_speed, 8);
    EXPECT_FLOAT_EQ(bar(), 1);
    EXPECT_TRUE(flames());
    engine::Input::SetKey(engine::KeyCode::N, false);
    StepFixed();
    EXPECT_FALSE(nitro().isNitro);
    EXPECT_FALSE(flames());

    nitro().mode = track::VehicleNitro1::Mode::Impulse;
    const float before = car().m_speed;
    controls().Set(Control::Nitro, 1);
    StepFixed(2);
    EXPECT_NEAR(car().m_speed - before, 10, 1.0f) << "one kick of `value`";
    const float kicked = car().m_speed;
    StepSeconds(0.5);
    EXPECT_LT(car().m_speed, kicked + 1) << "held, it does not kick again";
}

// The keyboard-only variant pushes only while the car is slower than its maxVelocity.
TEST_F(NitroTest, KeyboardNitroPushesUpToItsMaximumSpeed) {
    track::SetInputPlatform(track::InputPlatform::Desktop);
    Load("", R"(, {"type": "VehicleNitro", "value": 10, "maxVelocity": 12})");
    nitro().enabled = false;
    input().enabled = false; // no drive: the push alone
    engine::Input::SetKey(engine::KeyCode::N, true);
    StepSeconds(1);
    EXPECT_GT(car().m_speed, 8);
    StepSeconds(2);
    EXPECT_NEAR(car().m_speed, 12, 0.5f);
    engine::Input::SetKey(engine::KeyCode::N, false);
    Step();

    auto& kick = *carObject().GetComponent<track::VehicleNitro>();
    kick.mode = track::VehicleNitro::Mode::Impulse;
    kick.maxVelocity = 50;
    const float before = car().m_speed;
    engine::Input::SetKey(engine::KeyCode::N, true);
    StepFixed(2);
    engine::Input::SetKey(engine::KeyCode::N, false);
    EXPECT_NEAR(car().m_speed - before, 10, 1.0f);
}

} // namespace
} // namespace driving_test
