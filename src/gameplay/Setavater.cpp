/*
 * Puts the current character's figure and avatar in place while the object is enabled and takes
 * them away when it is disabled. The global character count is the index into both lists, so they
 * must run in the same order.
 */
#include "gameplay/Setavater.h"

#include "engine/core/GameObject.h"
#include "engine/media/Animator.h"
#include "state/GlobalConstant.h"

using engine::At;

const engine::TypeInfo<Setavater> Setavater::type{
    "Setavater",
    engine::Fields{{"Character", &Setavater::Character},
                   {"Characteravatar", &Setavater::Characteravatar},
                   {"animator", &Setavater::animator}},
    engine::Operations{{"Ok", &Setavater::Ok}}};

void Setavater::OnEnable() { Ok(); }

void Setavater::Ok() {
    const int turn = GlobalConstant::SuperheroCharters;
    animator->avatar = At(Characteravatar, turn, "Setavater.Characteravatar");
    At(Character, turn, "Setavater.Character")->SetActive(true);
}

void Setavater::OnDisable() {
    // Each step here is checked, so a missing animator, an index outside the list or a figure
    // already destroyed is simply passed over.
    if (engine::Animator* a = animator.getOrNull()) a->avatar.clear();
    const int turn = GlobalConstant::SuperheroCharters;
    if (turn >= 0 && turn < static_cast<int>(Character.size()))
        if (engine::GameObject* look = Character[static_cast<std::size_t>(turn)].getOrNull())
            look->SetActive(false);
}
