#pragma once

#include "engine/core/TypeInfo.h"

#include <cstdint>
#include <string>

namespace engine::ui {
class Text;
}

namespace frontend {

// Tells the player what went wrong behind the game: what the settings store found wrong with the
// saved progress (a damaged file, saving failing for a full disk or a read-only folder), once per
// problem, and a level run that could not be built. Keeps retrying to save what the store holds
// only in memory. Lives across screens from the splash screen on.
class PlayerNotice final : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> panel; // shown while a notice is up
    engine::Ref<engine::ui::Text> message;
    float showSeconds = 8;  // real time a notice stays up
    float retrySeconds = 5; // real time between attempts to save what is held in memory

    void Awake() override;
    void Update() override;

    static const engine::TypeInfo<PlayerNotice> type;

private:
    void Show(std::string text);

    float shownFor_ = 0;
    float sinceRetry_ = 0;
    std::uint64_t runFailuresShown_ = 0;
};

} // namespace frontend
