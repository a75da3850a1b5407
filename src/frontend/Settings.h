#pragma once

#include "engine/core/TypeInfo.h"

#include <vector>

namespace frontend {

// The menu's settings panel: graphics quality and sound.
class Settings final : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::GameObject>> hower; // one highlight per quality level
    engine::Ref<engine::GameObject> soundon, soundoff;
    int i = 0; // quality level read at start

    void Start() override;
    void GraphicQuality(int level);
    void SetLowQuality();
    void SetMediumQuality();
    void SetHighQuality();
    void SetSound(int sound);
    void SetMusic(int sound);
    void Back();

    static const engine::TypeInfo<Settings> type;

private:
    void ShowSoundIcons(bool on);
};

} // namespace frontend
