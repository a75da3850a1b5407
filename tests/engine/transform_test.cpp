#include "testkit/EngineFixture.h"

#include "engine/core/Math.h"

#include <glm/gtc/epsilon.hpp>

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
    if (std::abs(glm::dot(qa, qb)) > 0.99999f) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "different rotations";
}

TEST(EulerAngles, ConversionTable) {
    struct Case {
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
        if (c.forward != Vec3{}) {
            EXPECT_TRUE(Near(q * engine::kForward, c.forward));
            EXPECT_TRUE(Near(q * engine::kUp, c.up));
        }
        const Vec3 back = engine::QuatToEuler(q);
        EXPECT_TRUE(SameRotation(back, c.readBack));
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(back[i], 0.0f);
            EXPECT_LT(back[i], 360.0f);
        }
        EXPECT_TRUE(Near(back, c.readBack, 0.01f));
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
    EXPECT_TRUE(Near(child.transform().position(), {12, 0, 0}));
    EXPECT_TRUE(Near(child.transform().forward(), {1, 0, 0}));

    auto& other = engine->Create("Other");
    other.transform().SetPosition({-5, 3, 0});
    child.transform().SetParent(&other.transform(), true);
    EXPECT_TRUE(Near(child.transform().position(), {12, 0, 0})) << "keepWorld keeps the world position";
    EXPECT_TRUE(Near(child.transform().forward(), {1, 0, 0}));
    EXPECT_EQ(engine->FindPath("/Other/Child"), &child);
    EXPECT_EQ(engine->FindPath("Child"), &child);
    EXPECT_EQ(engine->FindPath("/Parent/Child"), nullptr);
    EXPECT_THROW(parent.transform().GetChild(0), engine::IndexOutOfRange);

    child.transform().SetParent(&parent.transform(), false);
    EXPECT_TRUE(Near(child.transform().position(),
                     parent.transform().TransformPoint(child.transform().localPosition())));
    EXPECT_THROW(parent.transform().SetParent(&child.transform()), std::invalid_argument);
}

TEST_F(TransformTest, LookAtRotateAroundAndInverse) {
    auto& o = engine->Create("O");
    o.transform().SetPosition({0, 0, 0});
    o.transform().LookAt({5, 0, 5});
    EXPECT_NEAR(o.transform().eulerAngles().y, 45.0f, 1e-3f);
    o.transform().SetPosition({1, 0, 0});
    o.transform().RotateAround({0, 0, 0}, engine::kUp, 90);
    EXPECT_TRUE(Near(o.transform().position(), {0, 0, -1}));
    const Vec3 p{3, -2, 7};
    EXPECT_TRUE(Near(o.transform().InverseTransformPoint(o.transform().TransformPoint(p)), p));
}

} // namespace
