/*
 * Bends a rider's arms and legs onto goal objects once animation has posed the figure. Joints are
 * searched for only at start and kept as four limbs; each late update then takes bend directions
 * from the figure's present facing and solves the limbs one by one, independently of each other.
 */
#include "track/Biker.h"

#include "engine/core/GameObject.h"
#include "engine/media/Animator.h"
#include "engine/media/TwoBoneIk.h"

#include <string_view>

namespace track {

const engine::TypeInfo<Biker> Biker::type{"Biker", engine::Fields{{"leftHandkIK", &Biker::leftHandkIK},
                                                                  {"rightHandkIK", &Biker::rightHandkIK},
                                                                  {"leftFootIK", &Biker::leftFootIK},
                                                                  {"rightFootIK", &Biker::rightFootIK},
                                                                  {"animator", &Biker::animator}}};

namespace {
// Searches depth first: a child's whole subtree comes before its next sibling, so among duplicate
// names the first in that order wins. `under` itself is not tested.
engine::GameObject* Joint(engine::Transform& under, std::string_view name) {
    for (engine::Transform* child : under.children()) {
        if (child->gameObject().name == name) return &child->gameObject();
        if (engine::GameObject* found = Joint(*child, name)) return found;
    }
    return nullptr;
}
} // namespace

// Without an animator here the limbs stay empty and Reach passes over them, even if an animator is
// assigned later.
void Biker::Start() {
    engine::Animator* a = animator.getOrNull();
    if (!a) return;
    engine::Transform& figure = a->transform();
    auto limb = [&](std::string_view upper, std::string_view middle, std::string_view end) {
        return Limb{Joint(figure, upper), Joint(figure, middle), Joint(figure, end)};
    };
    leftArm_ = limb("LeftShoulder", "LeftElbow", "LeftHand");
    rightArm_ = limb("RightShoulder", "RightElbow", "RightHand");
    leftLeg_ = limb("LeftHip", "LeftKnee", "LeftFoot");
    rightLeg_ = limb("RightHip", "RightKnee", "RightFoot");
}

void Biker::Reach(Limb& limb, const engine::Ref<engine::GameObject>& goal, const engine::Vec3& bend) {
    engine::GameObject* g = goal.getOrNull();
    engine::GameObject *a = limb.upper.getOrNull(), *b = limb.middle.getOrNull(), *c = limb.end.getOrNull();
    if (!g || !a || !b || !c) return;
    engine::SolveTwoBoneIk(a->transform(), b->transform(), c->transform(), g->transform().position(),
                           g->transform().rotation(), bend);
}

void Biker::LateUpdate() {
    engine::Animator* a = animator.getOrNull();
    if (!a) return;
    const engine::Transform& figure = a->transform();
    // Elbows bend out and back, knees forward and out, as a rider sits.
    const engine::Vec3 back = -figure.forward(), ahead = figure.forward(), side = figure.right();
    // `side` points to the figure's right, so left limbs subtract it and right limbs add it to
    // bend outwards. These vectors are not unit length: back - side * 0.5 is about 1.12 long.
    Reach(leftArm_, leftHandkIK, back - side * 0.5f);
    Reach(rightArm_, rightHandkIK, back + side * 0.5f);
    Reach(leftLeg_, leftFootIK, ahead - side * 0.3f);
    Reach(rightLeg_, rightFootIK, ahead + side * 0.3f);
}

} // namespace track
