/*
 * Checks the visual components through their state, without drawing anything. A test loads a small
 * scene from text, moves time or switches objects on and off, and reads back cameras, particles,
 * animator parameters, materials or scene settings. Animator events are observed through a
 * recorder object placed in the same scene. Bad content must fail with an error that names the
 * exact field.
 */
#include "testkit/EngineFixture.h"
#include "ui_test_scene.h"

#include "engine/content/ContentError.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/media/Animator.h"
#include "engine/media/Camera.h"
#include "engine/media/ParticleSystem.h"
#include "engine/media/RenderSettings.h"
#include "engine/media/ShapeRenderer.h"

namespace {

class MediaModelsTest : public testkit::EngineTest {};

TEST_F(MediaModelsTest, MainCameraIsTheFirstEnabledOneTaggedSoAndCamerasDrawByDepth) {
    // The disabled overlay stands first and carries the tag, so it would win if being enabled did
    // not matter. The depths are out of order so that sorting has work to do.
    LoadSceneText(R"({"objects": [
        {"name": "Overlay", "tag": "MainCamera", "components": [{"type": "Camera", "depth": 1, "enabled": false}]},
        {"name": "Drive", "tag": "MainCamera", "components": [{"type": "Camera", "depth": 0, "fieldOfView": 60}]},
        {"name": "Blur", "components": [{"type": "Camera", "depth": -1}]}]})");
    auto* drive = Find("Drive").GetComponent<engine::Camera>();
    EXPECT_EQ(engine::Camera::main(), drive);
    Find("Overlay").GetComponent<engine::Camera>()->enabled = true;
    std::vector<engine::Camera*> order;
    engine::Camera::InDrawOrder(order);
    // Stops here on a wrong count, because the lines below index into the list.
    ASSERT_EQ(order.size(), 3u);
    EXPECT_EQ(order[0]->gameObject().name, "Blur");
    EXPECT_EQ(order[2]->gameObject().name, "Overlay");
    Find("Drive").SetActive(false);
    // With the Drive object inactive, its camera no longer counts although the component itself is
    // still enabled.
    EXPECT_EQ(engine::Camera::main()->gameObject().name, "Overlay");
}

TEST_F(MediaModelsTest, AParticleEffectPlaysForItsDurationAndItsParticlesLifeInGameTime) {
    // Loaded inactive so that the test decides when the effect begins.
    LoadSceneText(R"({"objects": [{"name": "Burst", "active": false, "components": [
        {"type": "ParticleSystem", "loop": false, "duration": 1, "startLifetime": 0.5}]}]})");
    auto* burst = Find("Burst").GetComponent<engine::ParticleSystem>();
    Find("Burst").SetActive(true); // plays on awake
    EXPECT_TRUE(burst->isPlaying());
    // Emission ends at 1.0 s, but a particle born just before lives until about 1.5 s. At 1.1 s
    // the effect therefore plays without emitting.
    StepSeconds(1.1);
    EXPECT_FALSE(burst->isEmitting());
    EXPECT_TRUE(burst->isPlaying()) << "its last particles still live";
    engine::Time::SetTimeScale(0);
    StepSeconds(2);
    EXPECT_TRUE(burst->isPlaying()) << "stopped game time holds the effect";
    engine::Time::SetTimeScale(1);
    // Game time now stands at about 1.6 s, since the two frozen seconds added nothing, and the
    // last particle is gone.
    StepSeconds(0.5);
    EXPECT_FALSE(burst->isPlaying());
    Find("Burst").SetActive(false);
    Find("Burst").SetActive(true);
    // Each of the two activations started the effect once.
    EXPECT_EQ(burst->playCount(), 2u);
}

TEST_F(MediaModelsTest, AnimatorTakesParametersFromContentAndRunsItsEventsOnTime) {
    // The value's form in the content picks the parameter's kind: true or false, a fraction, a
    // whole number, or the word "trigger", which declares a trigger that starts unset.
    LoadSceneText(R"({"objects": [)" + uitest::LogObject() + R"(,
        {"name": "Panel", "components": [{"type": "Animator", "controller": "FakeLoading",
            "parameters": {"Close": false, "Anim": 2.5, "Level": 3, "Go": "trigger"},
            "events": [{"time": 0.5, "target": "Log", "method": "UiTestRecorder.Hit", "args": ["half"]},
                       {"time": 1.0, "target": "Log", "method": "UiTestRecorder.Hit", "args": ["end"]}]}]}]})");
    auto* anim = Find("Panel").GetComponent<engine::Animator>();
    auto& calls = Find("Log").GetComponent<uitest::Recorder>()->calls;
    EXPECT_FALSE(anim->GetBool("Close"));
    EXPECT_FLOAT_EQ(anim->GetFloat("Anim"), 2.5f);
    EXPECT_EQ(anim->GetInteger("Level"), 3);
    EXPECT_FALSE(anim->IsTriggerSet("Go"));
    anim->SetBool("Close", true);
    // Writing the field out gives the present values, so the change made by SetBool shows in place
    // of the false from the content.
    EXPECT_EQ(anim->typeInfo().FindField("parameters")->write(*anim)["Close"], true);

    StepSeconds(0.6);
    EXPECT_EQ(calls, std::vector<std::string>{"half"});
    // The event clock goes back to zero. The next 0.6 s fires "half" again; had the clock run on
    // to 1.2 s, "end" would have fired instead.
    anim->enabled = false; // switched off and on: the state starts again
    anim->enabled = true;
    StepSeconds(0.6);
    EXPECT_EQ(calls, (std::vector<std::string>{"half", "half"}));
    // 1.1 s after the restart, so the event at 1.0 s is passed and "half" is not repeated.
    StepSeconds(0.5);
    EXPECT_EQ(calls, (std::vector<std::string>{"half", "half", "end"}));
}

TEST_F(MediaModelsTest, ShapesNameMaterialsOfThePalette) {
    for (const char* name :
         {"asphalt", "grass", "concrete", "ramp_stripes", "water", "metal", "neon_blue", "car_red"})
        EXPECT_NE(engine::Materials::Find(name), nullptr) << name;
    for (const char* name : {"sky_day", "sky_sunset", "sky_cloudy", "sky_night"})
        EXPECT_NE(engine::Materials::FindSky(name), nullptr) << name;
    // The night sky is looked up by name and must carry stars.
    EXPECT_TRUE(engine::Materials::FindSky("sky_night")->stars);

    LoadSceneText(R"({"objects": [{"name": "Ramp", "components": [
        {"type": "ShapeRenderer", "shape": 1, "size": [4, 2, 8], "material": "ramp_stripes"}]}]})");
    // The loaded renderer is expected to be the only one listed, which makes index 0 below valid.
    ASSERT_EQ(engine::ShapeRenderer::All().size(), 1u);
    EXPECT_EQ(engine::ShapeRenderer::All()[0]->material, "ramp_stripes");
    try {
        LoadSceneText(
            R"({"objects": [{"name": "Ramp", "components": [{"type": "ShapeRenderer", "material": "plaid"}]}]})",
            "Plaid");
        // Reached only if the unknown material was accepted.
        ADD_FAILURE() << "accepted";
    } catch (const engine::ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("/objects/0/components/0/material: unknown material 'plaid'"),
                  std::string::npos)
            << e.what();
    }
}

TEST_F(MediaModelsTest, EachSceneStartsFromTheDefaultLookAndSetsItsOwn) {
    LoadSceneText(R"({"objects": [{"name": "Look", "components": [
        {"type": "SceneRenderSettings", "skybox": "sky_night", "fog": true, "fogEndDistance": 300}]}]})",
                  "Night");
    EXPECT_EQ(engine::RenderSettings::skybox(), "sky_night");
    EXPECT_TRUE(engine::RenderSettings::fog());
    // Changed from code and not from content, so the next load must undo this as well as the fog
    // that the scene itself had set.
    engine::RenderSettings::SetSkybox("sky_sunset"); // a trigger changes the sky mid-level
    LoadSceneText(R"({"objects": []})", "Plain");
    // The second scene has no settings component, so these values are the defaults.
    EXPECT_EQ(engine::RenderSettings::skybox(), "sky_day");
    EXPECT_FALSE(engine::RenderSettings::fog());

    // Levels outside 0 to 2 are held at the nearest end: 7 becomes 2 and -1 becomes 0.
    engine::QualitySettings::SetQualityLevel(7);
    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 2);
    engine::QualitySettings::SetQualityLevel(-1);
    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 0);
}

} // namespace
