/*
 * Checks audio playback without listening to it, by stepping frames and reading the source's state
 * and the voices offered to the mixer. The fixture defines two short clips of known length and
 * loads a scene with one source, so frame counts turn directly into clip positions. Pause and
 * master volume belong to the listener and act on the source from outside.
 */
#include "testkit/EngineFixture.h"

#include "engine/content/ContentError.h"
#include "engine/core/Time.h"
#include "engine/media/AudioListener.h"
#include "engine/media/AudioSource.h"

namespace {

using engine::AudioListener;
using engine::AudioSource;

class MediaAudioTest : public testkit::EngineTest {
protected:
    void SetUp() override {
        // The clips must be defined before the scene is loaded, because content that names an
        // unknown clip is refused.
        engine::AudioClip::Define({"test_second", 1.0f, "tone", 440, 0});
        engine::AudioClip::Define({"test_blip", 0.25f, "click", 1000, 0});
        LoadSceneText(R"({"objects": [{"name": "S", "components": [
            {"type": "AudioSource", "clip": "test_second", "playOnAwake": false, "volume": 0.5}]}]})");
        source = Find("S").GetComponent<AudioSource>();
    }
    // Borrowed from the loaded scene, which owns the component.
    AudioSource* source = nullptr;
};

// 60 frames of 1/60 s are exactly the clip's second of real time.
TEST_F(MediaAudioTest, APlayedClipEndsWhenItsLengthHasPassedInRealTime) {
    source->Play();
    Step(59);
    EXPECT_TRUE(source->isPlaying());
    Step(1);
    EXPECT_FALSE(source->isPlaying());

    engine::Time::SetTimeScale(0); // the pause menu stops the game, not the sound
    source->Play();
    Step(60);
    EXPECT_FALSE(source->isPlaying());
    engine::Time::SetTimeScale(1);

    source->pitch = 2; // twice as fast
    source->Play();
    // At pitch 2 the one-second clip lasts half a second, which is 30 frames.
    Step(30);
    EXPECT_FALSE(source->isPlaying());

    source->pitch = 1;
    source->loop = true;
    source->Play();
    Step(150);
    EXPECT_TRUE(source->isPlaying());
    // 150 frames are 2.5 s; two full rounds of the clip leave the position at 0.5 s.
    EXPECT_NEAR(source->time(), 0.5f, 1e-3);
}

TEST_F(MediaAudioTest, ListenerPauseHoldsEveryClipWhereItIs) {
    source->Play();
    Step(30);
    AudioListener::SetPause(true);
    Step(120);
    EXPECT_TRUE(source->isPlaying()) << "paused by the listener, the clip is still playing";
    EXPECT_NEAR(source->time(), 0.5f, 1e-3);
    std::vector<AudioListener::MixVoice> voices;
    AudioListener::CollectVoices(voices);
    EXPECT_TRUE(voices.empty()) << "nothing is heard while paused";
    AudioListener::SetPause(false);
    // Half the clip was played before the pause, so exactly the other 30 frames are left. The 120
    // paused frames must not count.
    Step(30);
    EXPECT_FALSE(source->isPlaying());

    source->ignoreListenerPause = true; // interface sounds go on in a paused game
    AudioListener::SetPause(true);
    source->Play();
    // The listener is still paused here, yet the clip runs to its end.
    Step(60);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(MediaAudioTest, OneShotsPlayOverTheClipAndTheMixerHearsBothAtTheMasterVolume) {
    AudioListener::SetVolume(0.5f);
    source->Play();
    source->PlayOneShot(engine::AudioClip::Named("test_blip"), 0.8f);
    std::vector<AudioListener::MixVoice> voices;
    AudioListener::CollectVoices(voices);
    ASSERT_EQ(voices.size(), 2u);
    EXPECT_EQ(voices[0].clip->name, "test_second");
    // Source volume 0.5 times master 0.5 gives 0.25. The one-shot also has its own 0.8, so its
    // gain is 0.5 * 0.8 * 0.5 = 0.2.
    EXPECT_FLOAT_EQ(voices[0].gain, 0.25f);
    EXPECT_EQ(voices[1].clip->name, "test_blip");
    EXPECT_FLOAT_EQ(voices[1].gain, 0.2f);
    EXPECT_NE(voices[0].id, voices[1].id);

    Step(15);
    // The vector still holds the two voices from before. A size of one shows that the call
    // replaces its contents and does not append.
    AudioListener::CollectVoices(voices);
    EXPECT_EQ(voices.size(), 1u) << "the one-shot ended after a quarter second";
    source->Stop();
    AudioListener::SetVolume(7);
    // A volume above the range is held at 1.
    EXPECT_FLOAT_EQ(AudioListener::volume(), 1);
}

TEST_F(MediaAudioTest, SwitchingTheSourceOffStopsItAndOnPlaysOnAwake) {
    source->playOnAwake = true;
    source->Play();
    Find("S").SetActive(false);
    EXPECT_FALSE(source->isPlaying());
    source->Play(); // a switched-off source plays nothing
    EXPECT_FALSE(source->isPlaying());
    // playOnAwake takes effect when the object is switched on again, not just when the scene
    // loads.
    Find("S").SetActive(true);
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(MediaAudioTest, ContentNamingAnUnknownClipIsRefused) {
    try {
        LoadSceneText(
            R"({"objects": [{"name": "S", "components": [{"type": "AudioSource", "clip": "kazoo"}]}]})",
            "BadClip");
        // Reached only if the load did not throw. The error has to give the path of the offending
        // field and the clip's name.
        ADD_FAILURE() << "accepted";
    } catch (const engine::ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("/objects/0/components/0/clip: unknown audio clip 'kazoo'"),
                  std::string::npos)
            << e.what();
    }
    EXPECT_NO_THROW(engine::AudioClip::Named("click")) << "the game's catalogue names its interface sounds";
}

} // namespace
