#include "render/Display.h"
#include "render/FramePacer.h"

#include <gtest/gtest.h>

namespace {

TEST(FramePacer, HoldsTheAverageRateAndRestartsAfterAStall) {
    render::FramePacer pacer(1000);        // a millisecond clock
    pacer.SetTargetRate(50);               // 20 ms frames
    EXPECT_EQ(pacer.WaitTicks(1000), 0u);  // the first frame sets the beat
    EXPECT_EQ(pacer.WaitTicks(1005), 15u); // a quick frame waits out its period
    EXPECT_EQ(pacer.WaitTicks(1045), 0u);  // 5 ms late: no wait, the beat keeps its phase ...
    EXPECT_EQ(pacer.WaitTicks(1050), 10u); // ... so the next frame is due at 1060
    EXPECT_EQ(pacer.WaitTicks(1500), 0u);  // a long stall: start again from now
    EXPECT_EQ(pacer.WaitTicks(1502), 18u);
}

TEST(FramePacer, NoTargetMeansNoWait) {
    render::FramePacer pacer(1000);
    pacer.SetTargetRate(0);
    EXPECT_EQ(pacer.WaitTicks(5), 0u);
    EXPECT_EQ(pacer.WaitTicks(6), 0u);
}

TEST(Display, OnlyANamedDisplayCounts) {
    EXPECT_FALSE(render::DisplayNamed(nullptr, nullptr));
    EXPECT_FALSE(render::DisplayNamed("", ""));
    EXPECT_TRUE(render::DisplayNamed(":0", nullptr));
    EXPECT_TRUE(render::DisplayNamed(nullptr, "wayland-0"));
}

} // namespace
