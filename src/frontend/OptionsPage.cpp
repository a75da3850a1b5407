/*
 * Turns presses on the display and sound page into stored settings and shows them as text. Each
 * handler reads the stored value, moves or flips it, keeps it in range by wrapping or clamping,
 * and writes it back; Refresh then rebuilds the labels from the store. The page keeps no copy of a
 * value, so a change made elsewhere shows up at the next Refresh. The effects volume is the one
 * setting also passed straight on, to the sound manager.
 */
#include "frontend/OptionsPage.h"

#include "frontend/SoundManager.h"

#include "engine/ui/InterfaceSounds.h"

#include "engine/ui/Text.h"
#include "state/StoredKeys.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace frontend {
namespace {

namespace keys = state::keys;

constexpr const char* kModes[] = {"WINDOW", "BORDERLESS FULL SCREEN", "FULL SCREEN"};
constexpr int kModeCount = static_cast<int>(std::size(kModes));
constexpr int kResolutionCount = static_cast<int>(std::size(kResolutions));

// The remainder of a negative number is negative in C++, hence the added count. Wrap(-1, 3) gives
// -1 + 3 = 2, so stepping back from WINDOW lands on FULL SCREEN.
int Wrap(int value, int count) { return ((value % count) + count) % count; }

// The offered resolution nearest the stored one (a stored size from elsewhere still steps sensibly).
int ResolutionIndex() {
    const int w = state::Get(keys::ResolutionWidth), h = state::Get(keys::ResolutionHeight);
    int best = 0;
    // Distance is the width difference plus the height difference, and a tie keeps the smaller
    // entry. A stored 1920 x 1200 is 120 away from 1920 x 1080 and 880 from 2560 x 1440, so a step
    // up from it gives 2560 x 1440.
    for (int i = 1; i < kResolutionCount; ++i)
        if (std::abs(kResolutions[i].width - w) + std::abs(kResolutions[i].height - h) <
            std::abs(kResolutions[best].width - w) + std::abs(kResolutions[best].height - h))
            best = i;
    return best;
}

void StepVolume(state::FloatKey key, int step) {
    // Snapping to whole tenths before the step stops float error from building up over many
    // presses. A stored 0.75 becomes 7.5, rounds to 8, and a step of 1 stores 0.9.
    const float tenths = std::round(state::Get(key) * 10.0f) + static_cast<float>(step);
    state::Set(key, std::clamp(tenths, 0.0f, 10.0f) / 10.0f);
    engine::ui::InterfaceSounds::Click();
}

// The clamp affects only the label: a stored 1.5 reads 100% and stays 1.5 until the next step.
std::string Percent(state::FloatKey key) {
    return std::to_string(static_cast<int>(std::lround(std::clamp(state::Get(key), 0.0f, 1.0f) * 100))) + "%";
}

// An unset label is passed over, so a page laid out without one of them still works, and unchanged
// text is not assigned again.
void Show(const engine::Ref<engine::ui::Text>& text, std::string value) {
    if (text && text->text != value) text->text = std::move(value);
}

} // namespace

const engine::TypeInfo<OptionsPage> OptionsPage::type{
    "OptionsPage",
    engine::Fields{{"modeText", &OptionsPage::modeText},
                   {"resolutionText", &OptionsPage::resolutionText},
                   {"vsyncText", &OptionsPage::vsyncText},
                   {"scaleText", &OptionsPage::scaleText},
                   {"masterText", &OptionsPage::masterText},
                   {"musicText", &OptionsPage::musicText},
                   {"effectsText", &OptionsPage::effectsText},
                   {"paletteText", &OptionsPage::paletteText}},
    engine::Operations{{"CycleDisplayMode", &OptionsPage::CycleDisplayMode},
                       {"CycleResolution", &OptionsPage::CycleResolution},
                       {"ToggleVsync", &OptionsPage::ToggleVsync},
                       {"StepInterfaceScale", &OptionsPage::StepInterfaceScale},
                       {"StepMasterVolume", &OptionsPage::StepMasterVolume},
                       {"StepMusicVolume", &OptionsPage::StepMusicVolume},
                       {"StepEffectsVolume", &OptionsPage::StepEffectsVolume},
                       {"TogglePalette", &OptionsPage::TogglePalette}}};

void OptionsPage::CycleDisplayMode(int step) {
    // Clamping comes before the step so that a stored value outside the list counts as its nearest
    // end: 7 is taken as 2, and a step of 1 wraps to 0.
    state::Set(keys::DisplayMode,
               Wrap(std::clamp(state::Get(keys::DisplayMode), 0, kModeCount - 1) + step, kModeCount));
    engine::ui::InterfaceSounds::Click();
    Refresh();
}

void OptionsPage::CycleResolution(int step) {
    const Resolution r = kResolutions[Wrap(ResolutionIndex() + step, kResolutionCount)];
    state::Set(keys::ResolutionWidth, r.width);
    state::Set(keys::ResolutionHeight, r.height);
    engine::ui::InterfaceSounds::Click();
    Refresh();
}

void OptionsPage::ToggleVsync() {
    state::Set(keys::Vsync, state::Get(keys::Vsync) ? 0 : 1);
    engine::ui::InterfaceSounds::Click();
    Refresh();
}

void OptionsPage::StepInterfaceScale(int step) {
    // Counted in quarters: 1.0 is 4, a step up makes 5 and stores 1.25, and a further step reaches
    // 1.5 and is clamped back to 1.25.
    const float quarters = std::round(state::Get(keys::InterfaceScale) * 4.0f) + static_cast<float>(step);
    state::Set(keys::InterfaceScale, std::clamp(quarters / 4.0f, kMinInterfaceScale, kMaxInterfaceScale));
    engine::ui::InterfaceSounds::Click();
    Refresh();
}

void OptionsPage::StepMasterVolume(int step) {
    StepVolume(keys::MasterVolume, step);
    Refresh();
}
void OptionsPage::StepMusicVolume(int step) {
    StepVolume(keys::MusicVolume, step);
    Refresh();
}
void OptionsPage::StepEffectsVolume(int step) {
    // The store has to be written first, because the sound manager is given the clamped value read
    // back from it. StepVolume also makes the click, so the volume handlers add none.
    StepVolume(keys::SoundVolume, step);
    // The interface sound player's source carries the effects volume itself.
    if (SoundManager* sounds = SoundManager::instance.getOrNull()) sounds->SetSoundFx(state::Get(keys::SoundVolume));
    Refresh();
}

void OptionsPage::TogglePalette() {
    state::Set(keys::ColourPalette, state::Get(keys::ColourPalette) ? 0 : 1);
    engine::ui::InterfaceSounds::Click();
    Refresh();
}

void OptionsPage::Refresh() {
    // The clamp keeps a stray stored mode from indexing outside kModes.
    Show(modeText, kModes[std::clamp(state::Get(keys::DisplayMode), 0, kModeCount - 1)]);
    // Shows the stored size as it stands, even one the page does not offer; a step is what moves
    // it onto the list.
    Show(resolutionText, std::to_string(state::Get(keys::ResolutionWidth)) + " x " +
                             std::to_string(state::Get(keys::ResolutionHeight)));
    Show(vsyncText, state::Get(keys::Vsync) ? "ON" : "OFF");
    const float scale = std::clamp(state::Get(keys::InterfaceScale), kMinInterfaceScale, kMaxInterfaceScale);
    Show(scaleText, std::to_string(static_cast<int>(std::lround(scale * 100))) + "%");
    Show(masterText, Percent(keys::MasterVolume));
    Show(musicText, Percent(keys::MusicVolume));
    Show(effectsText, Percent(keys::SoundVolume));
    Show(paletteText, state::Get(keys::ColourPalette) ? "COLOUR-BLIND SAFE" : "STANDARD");
}

} // namespace frontend
