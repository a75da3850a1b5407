// Settings, control schemes, the interface sound player, typed texts and idle animations.
#include "frontend/ControlSwitches.h"
#include "frontend/IdleAnimations.h"
#include "frontend/Settings.h"
#include "frontend/SoundManager.h"
#include "frontend/TypedText.h"
#include "frontend/UICompatibility.h"
#include "frontend/carcontrols.h"

#include "engine/media/Animator.h"
#include "engine/media/AudioListener.h"
#include "engine/media/AudioSource.h"
#include "engine/media/RenderSettings.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "state/GlobalConstant.h"
#include "state/StoredKeys.h"
#include "testkit/EngineFixture.h"

#include <set>

namespace {

using engine::GameObject;

class FrontendTest : public testkit::EngineTest {
protected:
    FrontendTest() { LoadSceneText(R"({"objects": [{"name": "Root"}]})"); }
    // GlobalConstant outlives the engine of a single test, so its values are reset before the next
    // one starts.
    ~FrontendTest() override { state::GlobalConstant::ResetToInitial(); }

    // Made inactive, an object can be given its components and their fields first; switching it on
    // then lets the components start with everything in place. Most tests below depend on that
    // order.
    GameObject& Make(const std::string& name, bool active = true) {
        GameObject& o = engine->Create(name);
        o.SetActive(active);
        return o;
    }
    std::vector<engine::Ref<GameObject>> Several(const std::string& name, int n) {
        std::vector<engine::Ref<GameObject>> out;
        for (int i = 0; i < n; ++i)
            out.emplace_back(&Make(name + std::to_string(i)));
        return out;
    }
    // Reads each object's own switch and not whether its parents are active.
    static std::vector<bool> Shown(const std::vector<engine::Ref<GameObject>>& list) {
        std::vector<bool> out;
        for (const auto& o : list)
            out.push_back(o->activeSelf());
        return out;
    }
    // The interface sound player with its clips; returns its audio source.
    engine::AudioSource& Sounds() {
        // The object stays outside the scene until its source and clips are set, because the
        // manager starts working once it is added.
        GameObject& o = engine->CreateDetached("SoundManager");
        auto& source = *o.AddComponent<engine::AudioSource>();
        auto& manager = *o.AddComponent<frontend::SoundManager>();
        manager.soundsAudioSource = &source;
        manager.buttonClickClip = engine::AudioClip::Named("click");
        manager.BackClickClip = engine::AudioClip::Named("back");
        engine->AddToScene(o, nullptr);
        return source;
    }
};

TEST_F(FrontendTest, QualityIsHighlightedStoredAndApplied) {
    engine::AudioSource& clicks = Sounds();
    GameObject& panel = Make("Settings", false);
    auto& settings = *panel.AddComponent<frontend::Settings>();
    settings.hower = Several("Highlight", 3);
    settings.soundon = &Make("On");
    settings.soundoff = &Make("Off");
    // Sound off in the store makes the panel show the off button when it opens.
    state::Set(state::keys::Sound, 0);
    engine::QualitySettings::SetQualityLevel(1); // the engine's first-start level
    panel.SetActive(true);
    Step();
    EXPECT_TRUE(settings.soundoff->activeSelf());
    EXPECT_FALSE(settings.soundon->activeSelf());
    EXPECT_EQ(Shown(settings.hower), (std::vector<bool>{false, true, false}))
        << "nothing stored: the level drawn, not the key's default";
    // Another settings panel sharing the sound buttons, opened (and so reading the store) now.
    const auto open = [&](const char* object, const char* highlights) -> frontend::Settings& {
        // Kept inactive until its fields are set, since the panel reads the stored level when it
        // is switched on. The highlights are its own, so the first panel's stay as they were for
        // later checks.
        GameObject& panelObject = Make(object, false);
        auto& opened = *panelObject.AddComponent<frontend::Settings>();
        opened.hower = Several(highlights, 3);
        opened.soundon = settings.soundon;
        opened.soundoff = settings.soundoff;
        panelObject.SetActive(true);
        Step();
        return opened;
    };
    state::Set(state::keys::QualityLevel, 0);
    auto& stored = open("SettingsLow", "Low");
    EXPECT_EQ(Shown(stored.hower), (std::vector<bool>{true, false, false})) << "a stored 0 is Low";

    // A valid choice does four things: it stores the level, applies it to the engine, moves the
    // highlight and plays one click. The count of 1 also shows that opening the panels made no
    // sound.
    settings.GraphicQuality(2);
    EXPECT_EQ(state::Get(state::keys::QualityLevel), 2);
    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 2);
    EXPECT_EQ(Shown(settings.hower), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(clicks.oneShots().size(), 1u);

    settings.GraphicQuality(7); // only the click
    EXPECT_EQ(state::Get(state::keys::QualityLevel), 2);
    EXPECT_EQ(Shown(settings.hower), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(clicks.oneShots().size(), 2u);

    settings.SetLowQuality(); // stores and applies without touching the highlights
    EXPECT_EQ(state::Get(state::keys::QualityLevel), 0);
    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 0);
    EXPECT_EQ(Shown(settings.hower), (std::vector<bool>{false, false, true}));

    // A panel opened later reads the stored level; one outside 0..2 leaves the editor's highlights.
    settings.SetHighQuality();
    auto& reopened = open("Settings2", "Again");
    EXPECT_EQ(Shown(reopened.hower), (std::vector<bool>{false, false, true}));
    // Several makes its objects active, so a list the panel leaves alone reads as three times
    // true.
    state::Set(state::keys::QualityLevel, 9);
    auto& third = open("Settings3", "Odd");
    EXPECT_EQ(Shown(third.hower), (std::vector<bool>{true, true, true}));

    // Stores the setting, raises the listener's volume to 1 and swaps the two buttons.
    settings.SetSound(1);
    EXPECT_EQ(state::Get(state::keys::Sound), 1);
    EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 1.0f);
    EXPECT_TRUE(settings.soundon->activeSelf());
    settings.SetMusic(0);
    EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 0.0f);
    EXPECT_EQ(state::Get(state::keys::Sound), 1) << "music only changes the volume";
    settings.Back();
    EXPECT_FALSE(panel.activeSelf());
}

TEST_F(FrontendTest, PauseSoundToggleStoresButKeepsTheVolume) {
    state::Set(state::keys::Sound, 1);
    // A volume that is neither 0 nor 1, so that a toggle which wrote either of them would be
    // noticed.
    engine::AudioListener::SetVolume(0.5f);
    GameObject& o = Make("Pause", false);
    auto& toggle = *o.AddComponent<frontend::controlswitch>();
    auto& image = *Make("Image").AddComponent<engine::ui::Image>();
    toggle.controls = &image;
    toggle.changeimage = {"sound_on", "sound_off"};
    toggle.controlbtn = Several("Control", 3);
    toggle.tick = Several("Tick", 2);
    toggle.hower = Several("Quality", 3);
    o.SetActive(true);
    // The index picks the picture and runs against the stored value: sound on is stored as 1 but
    // shown by picture 0.
    EXPECT_EQ(toggle.i, 0);
    EXPECT_EQ(image.sprite, "sound_on");

    // With i at 0 this turns the sound off: it stores 0 and shows the second picture.
    toggle.Switch1();
    EXPECT_EQ(state::Get(state::keys::Sound), 0);
    EXPECT_EQ(image.sprite, "sound_off");
    EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 0.5f) << "applied when the level resumes";
    toggle.Switch(); // the picture only
    EXPECT_EQ(image.sprite, "sound_on");
    EXPECT_EQ(state::Get(state::keys::Sound), 0);
    // The value is set by hand to one the toggle does not reach by itself; the stored 0 must
    // survive it.
    toggle.i = 4;
    toggle.Switch1();
    EXPECT_EQ(state::Get(state::keys::Sound), 0) << "any other i does nothing";

    // Scheme 1 hides the first two controls and shows the third. The ticks are in the opposite
    // order to the stored values: tick 0 belongs to scheme 1 and tick 1 to scheme 0.
    toggle.Streeing();
    EXPECT_EQ(state::Get(state::keys::carcontrol), 1);
    EXPECT_EQ(Shown(toggle.controlbtn), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(Shown(toggle.tick), (std::vector<bool>{true, false}));
    toggle.LeftRight();
    EXPECT_EQ(state::Get(state::keys::carcontrol), 0);
    EXPECT_EQ(Shown(toggle.controlbtn), (std::vector<bool>{true, true, false}));
    EXPECT_EQ(Shown(toggle.tick), (std::vector<bool>{false, true}));
}

TEST_F(FrontendTest, SchemeToggleAndMenuPickerStoreTheScheme) {
    // Starts from the wheel, so the toggle must read the store and not simply begin at 0. Unlike
    // the sound toggle, its index equals the stored value.
    state::Set(state::keys::carcontrol, 1);
    GameObject& o = Make("Toggle", false);
    auto& toggle = *o.AddComponent<frontend::controlswitch1>();
    auto& image = *Make("Image").AddComponent<engine::ui::Image>();
    toggle.controls = &image;
    toggle.changeimage = {"buttons", "wheel"};
    toggle.controlbtn = Several("Control", 3);
    toggle.tick = Several("Tick", 2);
    o.SetActive(true);
    EXPECT_EQ(toggle.i, 1);
    EXPECT_EQ(image.sprite, "wheel");
    // One press changes everything together: the index, the stored scheme, the picture, the
    // controls and the ticks.
    toggle.Switch();
    EXPECT_EQ(toggle.i, 0);
    EXPECT_EQ(state::Get(state::keys::carcontrol), 0);
    EXPECT_EQ(image.sprite, "buttons");
    EXPECT_EQ(Shown(toggle.controlbtn), (std::vector<bool>{true, true, false}));
    EXPECT_EQ(Shown(toggle.tick), (std::vector<bool>{false, true}));
    toggle.Switch();
    EXPECT_EQ(state::Get(state::keys::carcontrol), 1);
    EXPECT_EQ(Shown(toggle.controlbtn), (std::vector<bool>{false, false, true}));

    GameObject& m = Make("Picker", false);
    auto& picker = *m.AddComponent<frontend::carcontrols>();
    auto& btns = *Make("Btns").AddComponent<engine::ui::Image>();
    auto& wheel = *Make("Wheel").AddComponent<engine::ui::Image>();
    // The pictures come in pairs, buttons first and wheel second: entries 0 and 1 are shown for
    // scheme 0, entries 2 and 3 for the wheel.
    picker.controlsimage = {"btn_on", "wheel_off", "btn_off", "wheel_on"};
    picker.btns = &btns;
    picker.streeing = &wheel;
    // The toggle above left 1 in the store, so the picker opens with the wheel lit.
    m.SetActive(true);
    EXPECT_EQ(btns.sprite, "btn_off");
    EXPECT_EQ(wheel.sprite, "wheel_on");
    picker.SetControls(0);
    EXPECT_EQ(btns.sprite, "btn_on");
    EXPECT_EQ(wheel.sprite, "wheel_off");
    picker.SetControls(2);
    EXPECT_EQ(state::Get(state::keys::carcontrol), 2)
        << "stored as given; the gameplay screen reads it as the wheel";
    EXPECT_EQ(wheel.sprite, "wheel_on");

    // The value is read back through a free function, without going through the component that set
    // it.
    Make("Compat").AddComponent<frontend::UICompatibility>()->SetCompatibility(1);
    EXPECT_EQ(frontend::TouchControlsCompatibility(), 1);
}

TEST_F(FrontendTest, OneSoundManagerPerProcessKeptAcrossScenes) {
    engine::AudioSource& source = Sounds();
    // Remembered as a plain pointer to compare with later, after a second manager has appeared and
    // after the scene has changed.
    frontend::SoundManager* first = frontend::SoundManager::instance.getOrNull();
    ASSERT_TRUE(first);
    Sounds(); // a later scene's copy removes itself
    Step();
    EXPECT_EQ(frontend::SoundManager::instance.getOrNull(), first);
    LoadSceneText(R"({"objects": [{"name": "Other"}]})", "Other");
    ASSERT_EQ(frontend::SoundManager::instance.getOrNull(), first) << "kept across the load";
    // These calls name no manager, so the two sounds arriving at the first source show that the
    // surviving one serves them.
    engine::ui::InterfaceSounds::Click();
    engine::ui::InterfaceSounds::Back();
    ASSERT_EQ(source.oneShots().size(), 2u);
    EXPECT_EQ(source.oneShots()[0].clip.name(), "click");
    EXPECT_EQ(source.oneShots()[1].clip.name(), "back");
    // Sets the volume of the manager's own source.
    first->SetSoundFx(0.25f);
    EXPECT_FLOAT_EQ(source.volume, 0.25f);
}

TEST_F(FrontendTest, TypedTextsWriteOneCharacterAtATime) {
    GameObject& o = Make("Label", false);
    auto& text = *o.AddComponent<engine::ui::Text>();
    auto& typed = *o.AddComponent<frontend::writetext2>();
    typed.storytext = &text;
    // The é takes two bytes in UTF-8, so typing byte by byte would show half a character after the
    // first frame.
    typed.mystring = "Héllo";
    o.SetActive(true);
    EXPECT_EQ(text.text, "H") << "the first character at once";
    Step();
    EXPECT_EQ(text.text, "Hé") << "a whole character per frame, however short the delay";
    Step();
    o.SetActive(false);
    EXPECT_EQ(text.text, "") << "hiding clears it";
    o.SetActive(true);
    // Ten frames are more than the five characters need, so the text must also stop at its end and
    // not start over.
    Step(10);
    EXPECT_EQ(text.text, "Héllo") << "shown again it types the whole string from the start";

    // The one-more-chance message asks for the level reset 1 s after typing; without a
    // controller that fails, is logged, and leaves the message up.
    GameObject& chance = Make("Chance", false);
    auto& message = *chance.AddComponent<engine::ui::Text>();
    auto& writer = *chance.AddComponent<frontend::writetext>();
    writer.storytext = &message;
    chance.SetActive(true);
    // The reset is not yet due after 0.9 s; the further second takes the message past the moment
    // it is tried.
    StepSeconds(0.9);
    EXPECT_TRUE(chance.activeSelf());
    StepSeconds(1.0);
    EXPECT_TRUE(chance.activeSelf()) << "the failed reset leaves it up";
    // Closing the message by hand still works after the failed reset.
    writer.Off();
    EXPECT_FALSE(chance.activeSelf());
}

TEST_F(FrontendTest, IdleAnimationsPickANewAnimationEveryFewSeconds) {
    GameObject& o = Make("Figure", false);
    auto& animator = *o.AddComponent<engine::Animator>();
    auto& idle = *o.AddComponent<frontend::radomanim>();
    std::set<int> seen;
    o.SetActive(true);
    // The checks come before the wait, so the first round covers the animation picked on switching
    // on. The 4 s are long enough for a new pick, and forty rounds give each of the five numbers
    // ample chance to appear.
    for (int i = 0; i < 40; ++i) {
        EXPECT_GE(idle.no, 0);
        EXPECT_LE(idle.no, 4);
        // The animator's parameter must match the number just picked, as it is what the figure's
        // animation is driven by.
        EXPECT_FLOAT_EQ(animator.GetFloat("Anim"), static_cast<float>(idle.no));
        seen.insert(idle.no);
        StepSeconds(4);
    }
    EXPECT_EQ(seen.size(), 5u) << "all of 0 to 4 come up";
}

} // namespace
