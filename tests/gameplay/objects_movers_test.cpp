// The scenery movers turn and drift at their rates in game time.
#include "ObjectsFixture.h"

#include "engine/core/Time.h"
#include "engine/media/ShapeRenderer.h"

#include <cmath>
#include <functional>

namespace objects_test {
namespace {

TEST_F(ObjectsTest, MoversKeepTheirRatesInGameTime) {
    // `after` is given the seconds the mover really ran and not a fixed one second, so the
    // expected angle or distance is rate times time.
    struct Case {
        const char* name;
        std::string components;
        std::function<void(const engine::Transform&, float)> after; // with the seconds it ran
    };
    // The rates follow from the component values: the wheel's speed 10 gives 50 degrees a second,
    // and the fan's 0.25 is a quarter turn, 90 degrees, a second. The sign and the drifter run on
    // their defaults, 100 degrees and 1 unit a second.
    const Case cases[] = {
        {"wheel", R"({"type": "Wheel1", "speed": 10})",
         [](const engine::Transform& t, float s) { EXPECT_NEAR(t.localEulerAngles().z, 50 * s, 0.1); }},
        {"sign", R"({"type": "Rotate"})",
         [](const engine::Transform& t, float s) { EXPECT_NEAR(t.eulerAngles().y, 100 * s, 0.1); }},
        {"drifter", R"({"type": "move"})",
         [](const engine::Transform& t, float s) { EXPECT_NEAR(t.position().z, s, 1e-4); }},
        {"fan after its start delay", R"({"type": "FanRotation", "directionType": 5, "speed": 0.25})",
         [](const engine::Transform& t, float s) {
             // The fan stands still for its first 0.2 s. The tolerance of 1.6 degrees allows for
             // one step of 1/60 s, in which it turns 1.5 degrees.
             EXPECT_NEAR(t.localEulerAngles().y, (s - 0.2f) * 90, 1.6);
         }},
        {"blades round their pivot", R"({"type": "Blades", "Direction": 2, "Speed": 90, "Pivot": "Pivot"})",
         [](const engine::Transform& t, float s) {
             // The mover starts at the origin, 2 units from the pivot at x 2. After one second the
             // angle is 90 degrees and the formula gives (2, 0, 2): still 2 units from the pivot,
             // a quarter of the way round.
             const float a = glm::radians(90 * s); // a quarter turn a second about the up axis
             EXPECT_NEAR(glm::distance(t.position(), Vec3(2 - 2 * std::cos(a), 0, 2 * std::sin(a))), 0, 1e-3);
         }},
        {"water",
         R"({"type": "ShapeRenderer"}, {"type": "WaterMove", "scrollSpeed": 0.5, "scrollSpeed2": 0.25})",
         [](const engine::Transform& t, float) {
             // The offset follows the engine's total time and not the time since the load, so the
             // seconds passed in are ignored. scrollSpeed drives y downwards and scrollSpeed2
             // drives x.
             const engine::Vec2 off = t.gameObject().GetComponent<engine::ShapeRenderer>()->textureOffset;
             const auto now = static_cast<float>(engine::Time::time());
             EXPECT_NEAR(off.x, now * 0.25f, 0.02f);
             EXPECT_NEAR(off.y, -now * 0.5f, 0.02f);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The pivot is in every scene, though only the blades refer to it.
        Load(
            R"(, {"name": "Pivot", "transform": {"position": [2, 0, 0]}}, {"name": "Mover", "components": [)" +
            c.components + "]}");
        const double start = engine::Time::time();
        StepSeconds(1.0);
        // The load's own frame ran the movers' first step too.
        c.after(Find("/Mover").transform(), static_cast<float>(engine::Time::time() - start) + 1.0f / 60.0f);
    }
    engine::Time::SetTimeScale(0); // paused: nothing moves
    const Vec3 before = Find("/Mover").transform().position();
    StepSeconds(1.0);
    EXPECT_EQ(Find("/Mover").transform().position(), before);
}

} // namespace
} // namespace objects_test
