// The player's effects volume reaches every effect once: the interface sound player's source
// already plays at it, so the mixer does not scale its clicks by it a second time.
#include "render/SoundBridge.h"

#include "engine/media/AudioSource.h"
#include "frontend/SoundManager.h"
#include "state/StoredKeys.h"
#include "testkit/EngineFixture.h"

#include <gtest/gtest.h>

namespace {

class InterfaceVolume : public testkit::EngineTest {
protected:
    InterfaceVolume() { LoadSceneText(R"({"objects": [{"name": "Root"}]})"); }
};

TEST_F(InterfaceVolume, AClickAndAnEffectPlayAtTheEffectsVolumeOnce) {
    state::Set(state::keys::SoundVolume, 0.5f);
    engine::GameObject& player = engine->CreateDetached("SoundManager");
    auto& clicks = *player.AddComponent<engine::AudioSource>();
    auto& manager = *player.AddComponent<frontend::SoundManager>();
    manager.soundsAudioSource = &clicks;
    manager.buttonClickClip = engine::AudioClip::Named("click");
    engine->AddToScene(player, nullptr); // wakes: its source takes the stored effects volume
    auto& horn = *engine->Create("Horn").AddComponent<engine::AudioSource>();

    manager.PlayOneShotClip();
    horn.PlayOneShot(engine::AudioClip::Named("click"));
    std::vector<engine::AudioListener::MixVoice> voices;
    engine::AudioListener::CollectVoices(voices);
    ASSERT_EQ(voices.size(), 2u);
    const render::Volumes volumes{0.8f, 1.0f, 0.5f};
    for (const auto& voice : voices)
        EXPECT_FLOAT_EQ(render::VoiceGain(voice, volumes, render::InterfaceSoundsObject()), 0.8f * 0.5f)
            << voice.owner->name;
}

} // namespace
