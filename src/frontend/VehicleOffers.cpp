/*
 * Three components around vehicles and characters. The unlock pop-up shows the new vehicle's
 * picture, hides the stars and car while open, and can make that vehicle current as it closes. The
 * aiming component turns its object towards the level run's vehicle every frame, finding it again
 * when the reference is lost. The avatar component applies the chosen character and undoes that
 * when disabled. The choices all come from the shared globals.
 */
#include "frontend/VehicleOffers.h"

#include "gameplay/GameManager.h"

#include "engine/core/Errors.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/media/Animator.h"
#include "engine/ui/Image.h"
#include "state/GlobalConstant.h"
#include "state/StoredKeys.h"

namespace frontend {

using G = state::GlobalConstant;

const engine::TypeInfo<vehiclepop> vehiclepop::type{
    "vehiclepop",
    engine::Fields{{"CarObj", &vehiclepop::CarObj},
                   {"Starts", &vehiclepop::Starts},
                   {"vehiclesprit", &vehiclepop::vehiclesprit},
                   {"mainimage", &vehiclepop::mainimage}},
    engine::Operations{{"CLOSE", &vehiclepop::CLOSE},
                       {"Try", &vehiclepop::Try},
                       {"HideStarts", &vehiclepop::HideStarts},
                       {"Closed", &vehiclepop::Closed}}};

const engine::TypeInfo<Vehiclerefernce> Vehiclerefernce::type{
    "Vehiclerefernce",
    engine::Fields{{"source", &Vehiclerefernce::source}, {"weight", &Vehiclerefernce::weight}}};

const engine::TypeInfo<Setavater> Setavater::type{
    "Setavater",
    engine::Fields{{"Character", &Setavater::Character}, {"Characteravatar", &Setavater::Characteravatar}},
    engine::Operations{{"Ok", &Setavater::Ok}}};

namespace {
constexpr float kPopDelay = 0.5f;
} // namespace

void vehiclepop::Start() { CarObj->SetActive(false); }

void vehiclepop::OnEnable() {
    CarObj->SetActive(false);
    Starts->SetActive(false);
    mainimage->sprite = engine::At(vehiclesprit, G::unlockvehiclesprite, "vehiclepop.vehiclesprit");
    // Hides the stars again after half a second, in case something showed them in the meantime. It
    // cannot undo a quick close: with CLOSE pressed at 0.2 s, this runs at 0.5 s and Closed at 0.7
    // s, so the stars end up visible.
    Invoke(&vehiclepop::HideStarts, kPopDelay);
}

void vehiclepop::HideStarts() { Starts->SetActive(false); }

void vehiclepop::CLOSE() {
    if (auto* animator = gameObject().GetComponent<engine::Animator>()) animator->SetBool("Close", true);
    // Gives the closing animation half a second before the object is hidden.
    Invoke(&vehiclepop::Closed, kPopDelay);
}

void vehiclepop::Closed() {
    // The flag is lowered before the object is deactivated below, so it is not left raised for the
    // next opening.
    if (auto* animator = gameObject().GetComponent<engine::Animator>()) animator->SetBool("Close", false);
    Starts->SetActive(true);
    CarObj->SetActive(true);
    gameObject().SetActive(false);
}

void vehiclepop::Try() {
    // Stored before the closing begins; the rest is the same path as a plain close.
    state::Set(state::keys::CurrentVehicle, G::UnlockvehicleNO);
    CLOSE();
}

void Vehiclerefernce::Start() { Bind(); }

// The level run may spawn or swap its vehicle after this object's first frame; until there is
// one, and after a swap, the source is looked up again.
void Vehiclerefernce::Bind() {
    const gameplay::GameManager* manager = gameplay::GameManager::instance.getOrNull();
    engine::GameObject* vehicle = manager ? manager->vehicleObj.getOrNull() : nullptr;
    if (!vehicle) return;
    source = &vehicle->transform();
    // Every successful lookup sets full weight, replacing the configured value.
    weight = 1;
}

void Vehiclerefernce::LateUpdate() {
    if (!source) Bind();
    const engine::Transform* target = source.getOrNull();
    // No vehicle yet, or no weight, leaves the rotation untouched.
    if (!target || weight <= 0) return;
    const engine::Vec3 to = target->position() - transform().position();
    // At nearly the same position there is no usable direction to look along.
    if (glm::length(to) < 1e-4f) return;
    const engine::Quat facing = engine::LookRotation(to);
    // Full weight snaps to the target. A smaller one blends from the current rotation on each
    // call, so with 0.25 three quarters of the remaining angle is left after each frame and the
    // object closes in gradually.
    transform().SetRotation(weight >= 1 ? facing : glm::slerp(transform().rotation(), facing, weight));
}

void Setavater::Ok() {
    // One index picks from both lists, so Character and Characteravatar must be in the same order.
    const int s = G::SuperheroCharters;
    if (auto* animator = gameObject().GetComponent<engine::Animator>())
        animator->avatar = engine::At(Characteravatar, s, "Setavater.Characteravatar");
    engine::At(Character, s, "Setavater.Character")->SetActive(true);
}

void Setavater::OnDisable() {
    if (auto* animator = gameObject().GetComponent<engine::Animator>()) animator->avatar.clear();
    // The index is read again here, so it must not change between Ok and this call if the same
    // character is to be hidden. It is checked by hand because the component can be disabled
    // without Ok having run.
    const int s = G::SuperheroCharters;
    if (s >= 0 && static_cast<std::size_t>(s) < Character.size())
        if (engine::GameObject* character = Character[static_cast<std::size_t>(s)].getOrNull())
            character->SetActive(false);
}

} // namespace frontend
