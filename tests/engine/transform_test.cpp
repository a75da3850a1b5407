/*
 * Tests rotation conversions and the transform hierarchy against hand-worked poses. The first test
 * runs Euler angles through quaternions and back, then compares the heading-only function bit for
 * bit with the full conversion over a repeatable pseudo-random series. The fixture tests build
 * small parent and child chains in an engine, change them, and check that world positions and
 * directions follow. Near and SameRotation supply the tolerant comparisons that floating-point
 * results need.
 */
#include "testkit/EngineFixture.h"

#include "engine/core/Math.h"
#include "engine/core/Yaw.h"

#include <glm/gtc/epsilon.hpp>

#include <cstdint>
#include <functional>

namespace {

using engine::Vec3;

::testing::AssertionResult Near(const Vec3& a, const Vec3& b, float eps = 1e-3f) {
    if (glm::all(glm::epsilonEqual(a, b, eps))) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x
                                         << ", " << b.y << ", " << b.z << ")";
}

// Angles wrap into [0, 360), so compare the rotations they describe.
::testing::AssertionResult SameRotation(const Vec3& a, const Vec3& b) {
    const engine::Quat qa = engine::EulerToQuat(a), qb = engine::EulerToQuat(b);
    // A quaternion and its negative describe the same rotation, hence the absolute value. The dot
    // product is the cosine of half the angle between the two, so 0.99999 allows about half a
    // degree of difference.
    if (std::abs(glm::dot(qa, qb)) > 0.99999f) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "different rotations";
}

TEST(EulerAngles, ConversionTable) {
    struct Case {
        // Angles are in degrees, in x, y, z order: pitch, yaw, roll. readBack differs from euler
        // where an angle has to wrap, as -90 does to 270.
        Vec3 euler;
        Vec3 forward; // where (0,0,1) ends up
        Vec3 up;      // where (0,1,0) ends up
        Vec3 readBack;
    };
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 1}, {0, 1, 0}, {0, 0, 0}},
        {{0, 90, 0}, {1, 0, 0}, {0, 1, 0}, {0, 90, 0}},    // yaw right
        {{0, -90, 0}, {-1, 0, 0}, {0, 1, 0}, {0, 270, 0}}, // wraps into 0..360
        {{90, 0, 0}, {0, -1, 0}, {0, 0, 1}, {90, 0, 0}},   // pitch nose down
        {{0, 0, 90}, {0, 0, 1}, {-1, 0, 0}, {0, 0, 90}},   // roll left
        {{30, 45, 0}, {0.6124f, -0.5f, 0.6124f}, {0.3536f, 0.866f, 0.3536f}, {30, 45, 0}},
        {{10, 200, 350}, {}, {}, {10, 200, 350}},
        {{270, 0, 0}, {0, 1, 0}, {0, 0, -1}, {270, 0, 0}}, // gimbal lock folds roll into yaw
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "euler " << c.euler.x << "," << c.euler.y << "," << c.euler.z);
        const engine::Quat q = engine::EulerToQuat(c.euler);
        // The row {10, 200, 350} leaves its directions at zero, which skips these two checks. A
        // real direction has length one, so zero cannot be mistaken for an expected result.
        if (c.forward != Vec3{}) {
            EXPECT_TRUE(Near(q * engine::kForward, c.forward));
            EXPECT_TRUE(Near(q * engine::kUp, c.up));
        }
        const Vec3 back = engine::QuatToEuler(q);
        EXPECT_TRUE(SameRotation(back, c.readBack));
        // The range is half open: a full turn has to read as 0, never as 360.
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(back[i], 0.0f);
            EXPECT_LT(back[i], 360.0f);
        }
        // SameRotation accepts any angles that describe the rotation; this line also pins down
        // which triple is returned. The tolerance is in degrees here.
        EXPECT_TRUE(Near(back, c.readBack, 0.01f));
        // Exact equality is intended. A tolerance would hide a difference between the two ways of
        // computing the heading.
        EXPECT_EQ(engine::YawDegrees(q), back.y) << "the heading alone reads the same bits";
    }
    // The same bits for any rotation, unnormalised and near the gimbal lock included.
    std::uint32_t seed = 12345;
    auto next = [&] {
        // Unsigned overflow wraps by definition, which the generator relies on. Dropping the low 8
        // bits leaves 24, which a float holds exactly; dividing by 2^24 gives [0, 1), and the last
        // step stretches that to [-1, 1).
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / 16777216.0f * 2 - 1;
    };
    for (int i = 0; i < 4000; ++i) {
        engine::Quat q(next(), next(), next(), next());
        // Every fourth case is placed right at the gimbal lock: i = 1 pitches by 90 degrees, i = 5
        // by 270, with random yaw and roll.
        if (i % 4 == 1) q = engine::EulerToQuat({i % 8 == 1 ? 90.0f : 270.0f, 360 * next(), 360 * next()});
        // Tripling the length leaves the rotation alone but takes the quaternion further from unit
        // length.
        if (i % 4 == 2) q = q * 3.0f;
        // A quaternion of almost no length describes no usable rotation.
        if (glm::length(q) < 1e-3f) continue;
        ASSERT_EQ(engine::YawDegrees(q), engine::QuatToEuler(q).y) << "case " << i;
    }
    EXPECT_FLOAT_EQ(engine::YawOf({1, 0, 0}), 90.0f);
    EXPECT_FLOAT_EQ(engine::YawOf({0, 0, -1}), 180.0f);
}

class TransformTest : public testkit::EngineTest {};

TEST_F(TransformTest, HierarchyKeepsWorldPoseOnReparentAndFindsByPath) {
    auto& parent = engine->Create("Parent");
    parent.transform().SetPosition({10, 0, 0});
    parent.transform().SetEulerAngles({0, 90, 0});
    parent.transform().SetLocalScale({2, 2, 2});
    auto& child = engine->Create("Child", &parent.transform());
    child.transform().SetLocalPosition({0, 0, 1});
    // The local offset (0, 0, 1) is scaled to (0, 0, 2), turned by the 90 degree yaw to (2, 0, 0),
    // then moved by (10, 0, 0).
    EXPECT_TRUE(Near(child.transform().position(), {12, 0, 0}));
    EXPECT_TRUE(Near(child.transform().forward(), {1, 0, 0}));

    auto& other = engine->Create("Other");
    other.transform().SetPosition({-5, 3, 0});
    child.transform().SetParent(&other.transform(), true);
    EXPECT_TRUE(Near(child.transform().position(), {12, 0, 0})) << "keepWorld keeps the world position";
    EXPECT_TRUE(Near(child.transform().forward(), {1, 0, 0}));
    EXPECT_EQ(engine->FindPath("/Other/Child"), &child);
    // Without a leading slash the name alone finds the object, although it sits below Other.
    EXPECT_EQ(engine->FindPath("Child"), &child);
    EXPECT_EQ(engine->FindPath("/Parent/Child"), nullptr);
    // Its only child has moved away, so even index 0 is out of range.
    EXPECT_THROW(parent.transform().GetChild(0), engine::IndexOutOfRange);

    // Keeping the world pose gave the child the local position (17, -3, 0) under Other. Passing
    // false keeps that local value and reads it against the new parent, so the world position
    // changes.
    child.transform().SetParent(&parent.transform(), false);
    EXPECT_TRUE(Near(child.transform().position(),
                     parent.transform().TransformPoint(child.transform().localPosition())));
    // Parent would end up below its own child, and the hierarchy would become a loop.
    EXPECT_THROW(parent.transform().SetParent(&child.transform()), std::invalid_argument);
}

TEST_F(TransformTest, LookAtRotateAroundAndInverse) {
    auto& o = engine->Create("O");
    o.transform().SetPosition({0, 0, 0});
    o.transform().LookAt({5, 0, 5});
    EXPECT_NEAR(o.transform().eulerAngles().y, 45.0f, 1e-3f);
    o.transform().SetPosition({1, 0, 0});
    o.transform().RotateAround({0, 0, 0}, engine::kUp, 90);
    // A yaw of 90 degrees takes +Z to +X and therefore +X to -Z.
    EXPECT_TRUE(Near(o.transform().position(), {0, 0, -1}));
    const Vec3 p{3, -2, 7};
    EXPECT_TRUE(Near(o.transform().InverseTransformPoint(o.transform().TransformPoint(p)), p));
}

// World poses are kept between reads; every change of the object or any parent above it must
// still show at the next read. Each case reads the grandchild's pose (so it is kept), makes one
// change and compares the next read with the pose recomputed from the local values.
TEST_F(TransformTest, WorldPoseReadBeforeAChangeUpAboveFollowsIt) {
    struct Case {
        const char* name;
        std::function<void(engine::Transform& top, engine::Transform& middle, engine::Transform& leaf)> change;
    };
    const Case cases[] = {
        {"top moved", [](auto& top, auto&, auto&) { top.SetPosition({4, 5, 6}); }},
        {"top turned", [](auto& top, auto&, auto&) { top.Rotate({0, 30, 10}); }},
        {"top scaled", [](auto& top, auto&, auto&) { top.SetLocalScale({2, 2, 2}); }},
        {"middle moved and turned", [](auto&, auto& middle, auto&) {
             middle.SetPositionAndRotation({1, 1, 1}, engine::EulerToQuat({10, 20, 30}));
         }},
        {"leaf moved", [](auto&, auto&, auto& leaf) { leaf.SetLocalPosition({0, 2, 0}); }},
        {"leaf re-parented keeping its local pose",
         [](auto& top, auto&, auto& leaf) { leaf.SetParent(&top, false); }},
        {"middle re-parented under another", [this](auto&, auto& middle, auto&) {
             // The new parent is created only when the change runs, after the leaf's pose was
             // read.
             auto& other = engine->Create("Other");
             other.transform().SetPositionAndRotation({-7, 0, 2}, engine::EulerToQuat({0, 200, 0}));
             middle.SetParent(&other.transform(), false);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Objects of earlier rows stay in the same engine under the same names, so this loop works
        // through references and must not look them up by name.
        auto& top = engine->Create("Top");
        top.transform().SetPositionAndRotation({1, 2, 3}, engine::EulerToQuat({0, 90, 0}));
        auto& middle = engine->Create("Middle", &top.transform());
        middle.transform().SetLocalPosition({0, 0, 2});
        middle.transform().SetLocalEulerAngles({0, 45, 0});
        auto& leaf = engine->Create("Leaf", &middle.transform());
        leaf.transform().SetLocalPosition({1, 0, 0});
        engine::Transform& t = leaf.transform();
        (void)t.position();
        (void)t.rotation();
        c.change(top.transform(), middle.transform(), t);
        const engine::Mat4 world = t.localToWorldMatrix();
        // Column 3 of the matrix is the translation. Below, a w of 0 leaves it out of the
        // directions, and normalising removes the scale, such as the 2 from "top scaled".
        EXPECT_TRUE(Near(t.position(), Vec3(world[3])));
        EXPECT_TRUE(Near(t.forward(), glm::normalize(Vec3(world * engine::Vec4(0, 0, 1, 0)))));
        EXPECT_TRUE(Near(t.up(), glm::normalize(Vec3(world * engine::Vec4(0, 1, 0, 0)))));
    }
}

} // namespace
