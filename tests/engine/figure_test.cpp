/*
 * Builds small object trees in an empty scene and checks two ways of posing a figure. The first
 * test calls the two-bone solver directly, once per target, and then reads world positions back
 * from the transforms. The second binds joints to a walk component, changes just the animator's
 * "Speed" parameter, and lets stepped frames carry that value through to the joint angles. Both
 * judge the resulting pose by geometry and not by exact angles.
 */
#include "testkit/EngineFixture.h"

#include "engine/media/Animator.h"
#include "engine/media/TwoBoneIk.h"
#include "engine/media/WalkCycle.h"

namespace {

using engine::GameObject;
using engine::Vec3;

float Distance(const Vec3& a, const Vec3& b) { return glm::distance(a, b); }

class Figure : public testkit::EngineTest {
protected:
    // Besides the framework's own call before a test, the solver test calls this for each case, so
    // that a case starts from a freshly loaded empty scene.
    void SetUp() override { LoadSceneText(R"({"objects": []})"); }
    // A limb hanging straight down from `at`: bones of 0.6 and 0.5.
    struct Limb {
        GameObject *upper, *middle, *end;
    };
    // Each joint is a child of the one before, so turning the upper joint carries the whole limb.
    // The local offsets set the bone lengths, which gives a reach of 0.6 + 0.5 = 1.1.
    Limb HangingLimb(const Vec3& at) {
        GameObject& upper = engine->Create("Upper");
        upper.transform().SetPosition(at);
        GameObject& middle = engine->Create("Middle", &upper.transform());
        middle.transform().SetLocalPosition({0, -0.6f, 0});
        GameObject& end = engine->Create("End", &middle.transform());
        end.transform().SetLocalPosition({0, -0.5f, 0});
        return {&upper, &middle, &end};
    }
};

// The end reaches every target within the limb's reach, the bones keep their lengths, the middle
// joint bends the way the hint says, and a target out of reach gets the limb pointed straight at it.
TEST_F(Figure, TwoBoneIkBringsTheEndToItsGoal) {
    struct Case {
        const char* name;
        Vec3 target; // from the upper joint
        // A direction for the bend, not a point in space.
        Vec3 hint;
        bool reachable;
    };
    // Two bones can reach distances from 0.6 - 0.5 = 0.1 to 1.1. The first two cases share a
    // target at about 0.86 and differ just in the hint, so the hint alone must flip the bend. 1.09
    // lies close to the outer limit, and "close in", at about 0.21, nears the inner one.
    const Case cases[] = {
        {"forward and down, elbow back", {0, -0.7f, 0.5f}, {0, 0, -1}, true},
        {"forward and down, knee forward", {0, -0.7f, 0.5f}, {0, 0, 1}, true},
        {"up beside the shoulder", {0.4f, 0.5f, 0.2f}, {0, -1, 0}, true},
        {"almost straight out", {1.09f, 0, 0}, {0, 0, 1}, true},
        {"close in", {0, -0.2f, 0.05f}, {0, 0, 1}, true},
        {"out of reach", {0, 0, 3}, {0, -1, 0}, false},
    };
    // Away from the origin, so a solver that confused offsets with world positions would miss the
    // goal.
    const Vec3 base{2, 5, -1};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        const Limb limb = HangingLimb(base);
        const engine::Quat grip = engine::EulerToQuat({10, 40, -20});
        engine::SolveTwoBoneIk(limb.upper->transform(), limb.middle->transform(), limb.end->transform(),
                               base + c.target, grip, c.hint);
        const Vec3 a = limb.upper->transform().position(), b = limb.middle->transform().position(),
                   e = limb.end->transform().position();
        EXPECT_NEAR(Distance(a, b), 0.6f, 1e-4);
        EXPECT_NEAR(Distance(b, e), 0.5f, 1e-4);
        if (c.reachable) {
            EXPECT_LT(Distance(e, base + c.target), 2e-3);
            // The middle joint stands off the line to the target on the hint's side.
            const Vec3 aim = glm::normalize(c.target);
            // Taking away the part of the upper bone that runs along the aim leaves its sideways
            // offset. With the target at 1.09 along x, the elbow sits about 0.6 along the line and
            // only about 0.07 off it, towards +z as hinted.
            const Vec3 off = (b - a) - aim * glm::dot(b - a, aim);
            EXPECT_GT(glm::dot(off, c.hint), 0.0f);
        } else {
            EXPECT_NEAR(Distance(a, e), 1.1f, 1e-3);
            EXPECT_GT(glm::dot(glm::normalize(e - a), glm::normalize(c.target)), 0.999f);
        }
        // A quaternion and its negative are the same rotation, so the sign of the dot product is
        // ignored. This also holds for the unreachable target: the end keeps the asked rotation.
        EXPECT_GT(std::abs(glm::dot(limb.end->transform().rotation(), grip)), 0.9999f);
    }
}

// Walking, the legs swing opposite each other and the knee of the swinging leg bends; arms swing
// against the legs. Standing, the figure eases back upright.
TEST_F(Figure, TheWalkCycleFollowsTheAnimatorsSpeed) {
    GameObject& figure = engine->Create("Figure");
    auto* animator = figure.AddComponent<engine::Animator>();
    auto* walk = figure.AddComponent<engine::WalkCycle>();
    // Creates a joint and binds it to the walk component's slot. The joints all hang directly from
    // the figure, so a knee's local angle does not depend on the hip.
    auto joint = [&](const char* name, engine::Ref<GameObject>& slot) {
        GameObject& j = engine->Create(name, &figure.transform());
        slot = &j;
        return &j;
    };
    GameObject* hips = joint("Hips", walk->hips);
    hips->transform().SetLocalPosition({0, 0.95f, 0});
    GameObject *leftHip = joint("LeftHip", walk->leftHip), *rightHip = joint("RightHip", walk->rightHip),
               *leftKnee = joint("LeftKnee", walk->leftKnee),
               *rightKnee = joint("RightKnee", walk->rightKnee),
               *leftArm = joint("LeftShoulder", walk->leftShoulder);
    // Folds angles above 180 into negative ones, so 350 reads as -10 and swings to either side can
    // be compared by sign.
    auto pitch = [](GameObject* j) {
        float x = j->transform().localEulerAngles().x;
        return x > 180 ? x - 360 : x;
    };

    animator->SetFloat("Speed", 0);
    StepSeconds(0.5);
    EXPECT_NEAR(pitch(leftHip), 0, 1e-3) << "standing still";

    animator->SetFloat("Speed", 4);
    float widest = 0, bentKnee = 0;
    bool opposite = true, armsAgainstLegs = true;
    // The pose changes from frame to frame, so the loop keeps the largest angles seen and requires
    // the symmetry to hold in each of the 90 frames.
    for (int i = 0; i < 90; ++i) {
        Step();
        widest = std::max(widest, std::abs(pitch(leftHip)));
        bentKnee = std::max(bentKnee, std::max(pitch(leftKnee), pitch(rightKnee)));
        opposite = opposite && std::abs(pitch(leftHip) + pitch(rightHip)) < 1e-3;
        // A product of zero or less means opposite signs or one angle at rest; the small margin
        // absorbs rounding near the crossing.
        armsAgainstLegs = armsAgainstLegs && pitch(leftArm) * pitch(leftHip) <= 1e-6f;
        EXPECT_GE(pitch(leftKnee), -1e-3) << "knees bend one way only";
    }
    EXPECT_GT(widest, 25.0f);
    EXPECT_GT(bentKnee, 40.0f);
    EXPECT_TRUE(opposite);
    EXPECT_TRUE(armsAgainstLegs);
    EXPECT_GT(walk->phase(), 0.0f);

    animator->SetFloat("Speed", 0);
    StepSeconds(0.5);
    EXPECT_NEAR(pitch(leftHip), 0, 1e-3) << "back upright once it stops";
    // The hips must also return to their bound height, so no vertical offset from walking may
    // remain.
    EXPECT_NEAR(hips->transform().localPosition().y, 0.95f, 1e-4);
}

} // namespace
