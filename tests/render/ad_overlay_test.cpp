// Closing what the advert networks put over the game: a rewarded advert closed before its time
// earns nothing, any other advert and the consent form close as completed.
#include "render/AdOverlay.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

TEST(AdOverlay, ClosingEarlyForfeitsOnlyARewardedAdvertsReward) {
    const struct {
        const char* kind;
        double closeAt; // the advert runs from 10 s to 15 s
        bool completed;
    } cases[] = {
        {"rewarded", 12, false},    {"rewarded", 15, true}, {"rewarded_interstitial", 14.9, false},
        {"interstitial", 11, true}, {"app_open", 10, true}, {"consent_form", 10.5, true},
    };
    for (const auto& c : cases) {
        platform::SimClock clock;
        platform::AdScreen screen(clock);
        render::AdOverlay overlay(screen, clock);
        EXPECT_FALSE(overlay.Dismiss()) << "nothing on screen to close";
        clock.Set(10);
        std::optional<bool> finished;
        const auto token = screen.Open({platform::AdNetworkId::Primary, c.kind, "unit", 10, 15},
                                       [&](bool completed) { finished = completed; });
        ASSERT_TRUE(token);
        clock.Set(c.closeAt);
        EXPECT_TRUE(overlay.Press(1, 1)) << c.kind << ": a press on the advert does not reach the game";
        EXPECT_FALSE(finished) << c.kind << ": only the close button closes it";
        EXPECT_TRUE(overlay.Dismiss()) << c.kind;
        ASSERT_TRUE(finished) << c.kind;
        EXPECT_EQ(*finished, c.completed) << c.kind << " closed at " << c.closeAt;
        screen.Close(*token);
        EXPECT_FALSE(overlay.Press(1, 1)) << c.kind << ": once closed, presses reach the game again";
    }
}

} // namespace
