#pragma once

#include "platform/AdScreen.h"

#include <imgui.h>

#include <cstdint>
#include <optional>
#include <vector>

namespace render {

class UiPainter;

// What the advert networks put over the game, drawn as a player sees it: a full-screen advert
// card (who shows it, what kind, the seconds left and a close button) or the consent form, and
// the banners at their positions. The adverts run on their own; a player may close one early,
// which for a rewarded advert forfeits the reward.
class AdOverlay {
public:
    AdOverlay(platform::AdScreen& screen, const platform::SimClock& clock) : screen_(screen), clock_(clock) {}

    void Draw(UiPainter& painter, int width, int height);
    // A press at window pixels: true when an advert covers the screen (the game does not see it);
    // on the close button it closes the advert.
    bool Press(float x, float y);
    // Back (Esc, the pad's B) closes the advert on screen; false when there is none.
    bool Dismiss();
    bool covering() const { return current_.has_value(); }

private:
    void Refresh();

    platform::AdScreen& screen_;
    const platform::SimClock& clock_;
    std::uint64_t seen_ = ~std::uint64_t{0};
    std::optional<platform::AdScreen::FullScreen> current_;
    std::vector<platform::AdScreen::Banner> banners_;
    ImVec2 closeMin_{}, closeMax_{};
};

} // namespace render
