/*
 * Connects the settings panel's buttons to the stored choices and to the engine. Start only brings
 * the display in line with what is stored; the handlers then make each change take effect at once.
 * Quality changes go through the shared quality functions, while sound acts on the audio listener,
 * and so on everything heard.
 */
#include "frontend/Settings.h"

#include "frontend/QualityChoice.h"
#include "engine/ui/InterfaceSounds.h"

#include "engine/media/AudioListener.h"
#include "state/StoredKeys.h"

namespace frontend {

using engine::ui::InterfaceSounds;

const engine::TypeInfo<Settings> Settings::type{
    "Settings",
    engine::Fields{{"hower", &Settings::hower},
                   {"soundon", &Settings::soundon},
                   {"soundoff", &Settings::soundoff},
                   {"i", &Settings::i}},
    engine::Operations{{"GraphicQuality", &Settings::GraphicQuality},
                       {"SetLowQuality", &Settings::SetLowQuality},
                       {"SetMediumQuality", &Settings::SetMediumQuality},
                       {"SetHighQuality", &Settings::SetHighQuality},
                       {"SetSound", &Settings::SetSound},
                       {"SetMusic", &Settings::SetMusic},
                       {"Back", &Settings::Back}}};

void Settings::Start() {
    i = frontend::ShownQuality();
    // A level outside 0 to 2 leaves the highlights as the scene set them.
    frontend::Highlight(hower, i);
    ShowSoundIcons(state::Get(state::keys::Sound) != 0);
}

void Settings::ShowSoundIcons(bool on) {
    soundon->SetActive(on);
    soundoff->SetActive(!on);
}

void Settings::GraphicQuality(int level) { frontend::SelectQuality(hower, level); }

// The three fixed setters pass levels known to be in range, so they call StoreQuality directly and
// do not touch hower.
void Settings::SetLowQuality() {
    frontend::StoreQuality(0);
    InterfaceSounds::Click();
}
void Settings::SetMediumQuality() {
    frontend::StoreQuality(1);
    InterfaceSounds::Click();
}
void Settings::SetHighQuality() {
    frontend::StoreQuality(2);
    InterfaceSounds::Click();
}

// The argument is both flag and volume: 0 stores off and sets the listener to 0.0, 1 stores on and
// sets it to 1.0.
void Settings::SetSound(int sound) {
    InterfaceSounds::Click();
    state::Set(state::keys::Sound, sound);
    ShowSoundIcons(state::Get(state::keys::Sound) != 0);
    engine::AudioListener::SetVolume(static_cast<float>(sound));
}

void Settings::SetMusic(int sound) {
    InterfaceSounds::Click();
    engine::AudioListener::SetVolume(static_cast<float>(sound));
}

// Quality and the sound flag were stored when chosen, so closing has nothing to save.
void Settings::Back() {
    InterfaceSounds::Back();
    gameObject().SetActive(false);
}

} // namespace frontend
