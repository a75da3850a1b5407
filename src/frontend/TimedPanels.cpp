/*
 * Delays parts of pop-ups with one coroutine per component. Most components start their Later
 * routine in OnEnable, so each opening begins a new wait, while two start it in Start and run it
 * for the first frame only. Where an OnDisable exists, it puts the parts back so that the next
 * opening waits again. ActiveObj also shares a process-wide flag that tells the first showing from
 * later ones.
 */
#include "frontend/TimedPanels.h"

#include "engine/media/Animator.h"
#include "engine/ui/Button.h"
#include "state/GlobalConstant.h"
#include "state/StoredKeys.h"

namespace frontend {

namespace {
bool OnGameplayScreen() { return state::Get(state::keys::Sceneno) == 2; }
} // namespace

const engine::TypeInfo<crossbnt> crossbnt::type{
    "crossbnt", engine::Fields{{"btn", &crossbnt::btn}, {"time", &crossbnt::time}}};
void crossbnt::OnEnable() { StartCoroutine(Later()); }
engine::Routine crossbnt::Later() {
    co_await engine::Seconds{time};
    btn->SetActive(true);
}

const engine::TypeInfo<CLOSEBTN> CLOSEBTN::type{
    "CLOSEBTN", engine::Fields{{"closebtn", &CLOSEBTN::closebtn}, {"time", &CLOSEBTN::time}}};
void CLOSEBTN::OnEnable() { StartCoroutine(Later()); }
// Without this the button would still be showing at the next opening, before its wait had passed.
void CLOSEBTN::OnDisable() { closebtn->SetActive(false); }
engine::Routine CLOSEBTN::Later() {
    co_await engine::Seconds{time};
    closebtn->SetActive(true);
}

const engine::TypeInfo<crossbtnactive> crossbtnactive::type{
    "crossbtnactive", engine::Fields{{"Starts", &crossbtnactive::Starts},
                                     {"Coins", &crossbtnactive::Coins},
                                     {"cross", &crossbtnactive::cross},
                                     {"time", &crossbtnactive::time}}};
void crossbtnactive::OnEnable() {
    // Starts is touched only on the gameplay screen, here and in the other methods, so a pop-up
    // used elsewhere leaves it alone.
    if (OnGameplayScreen()) Starts->SetActive(false);
    Coins->SetActive(false);
    StartCoroutine(Later());
}
void crossbtnactive::OnDisable() {
    if (OnGameplayScreen()) Starts->SetActive(true);
    Coins->SetActive(true);
    cross->SetActive(false);
}
engine::Routine crossbtnactive::Later() {
    co_await engine::Seconds{0.5f};
    // Hides the stars a second time, in case something showed them during the first half second.
    if (OnGameplayScreen()) Starts->SetActive(false);
    // The two waits add up: with time = 2 the close button appears 2.5 s after opening.
    co_await engine::Seconds{time};
    cross->SetActive(true);
}

const engine::TypeInfo<crossbtnactive1> crossbtnactive1::type{
    "crossbtnactive1", engine::Fields{{"cross", &crossbtnactive1::cross},
                                      {"cross1", &crossbtnactive1::cross1},
                                      {"videobnt", &crossbtnactive1::videobnt},
                                      {"time", &crossbtnactive1::time}}};
void crossbtnactive1::OnEnable() { StartCoroutine(Later()); }
// Returns the three buttons to their waiting state for the next opening. OnEnable does not do
// this, so the first opening takes them as the scene set them up.
void crossbtnactive1::OnDisable() {
    cross->SetActive(false);
    cross1->SetActive(false);
    videobnt->interactable = false;
}
engine::Routine crossbtnactive1::Later() {
    co_await engine::Seconds{time};
    cross->SetActive(true);
    cross1->SetActive(true);
    videobnt->interactable = true;
}

const engine::TypeInfo<objfalse> objfalse::type{"objfalse", engine::Fields{{"time", &objfalse::time}}};
void objfalse::OnEnable() { StartCoroutine(Later()); }
engine::Routine objfalse::Later() {
    co_await engine::Seconds{time};
    gameObject().SetActive(false);
}

const engine::TypeInfo<objfalse2> objfalse2::type{
    "objfalse2", engine::Fields{{"point", &objfalse2::point}, {"time", &objfalse2::time}}};
void objfalse2::OnEnable() { StartCoroutine(Later()); }
engine::Routine objfalse2::Later() {
    co_await engine::Seconds{time};
    point->SetActive(true);
}

const engine::TypeInfo<panelfalse> panelfalse::type{"panelfalse",
                                                    engine::Fields{{"time", &panelfalse::time}}};
// Started from Start and not OnEnable, so hiding and showing the panel again does not begin
// another countdown.
void panelfalse::Start() { StartCoroutine(Later()); }
engine::Routine panelfalse::Later() {
    co_await engine::Seconds{time};
    gameObject().SetActive(false);
}

const engine::TypeInfo<objdisable> objdisable::type{"objdisable",
                                                    engine::Fields{{"time", &objdisable::time}}};
void objdisable::SetClose(bool on) {
    // An object without an animator skips the animation but keeps the same timing.
    if (auto* animator = gameObject().GetComponent<engine::Animator>()) animator->SetBool("Close", on);
}
void objdisable::OnEnable() { StartCoroutine(Later()); }
engine::Routine objdisable::Later() {
    co_await engine::Seconds{time};
    SetClose(true);
    // The same time is used twice, once before the closing animation and once to let it play: with
    // time = 1.5 the flag is set at 1.5 s and the object is hidden at 3 s.
    co_await engine::Seconds{time};
    // The flag is lowered while the object is still active; hiding it is the last step because
    // that ends this routine's work.
    SetClose(false);
    gameObject().SetActive(false);
}

const engine::TypeInfo<activeobj> activeobj::type{"activeobj", engine::Fields{{"Obj", &activeobj::Obj}}};
void activeobj::Start() { StartCoroutine(Later()); }
// The short wait leaves the listed objects active for a moment before they are hidden.
engine::Routine activeobj::Later() {
    co_await engine::Seconds{0.15f};
    for (const auto& o : Obj)
        o->SetActive(false);
}

const engine::TypeInfo<ActiveObj> ActiveObj::type{"ActiveObj", engine::Fields{{"Text1", &ActiveObj::Text1},
                                                                              {"Text2", &ActiveObj::Text2},
                                                                              {"obj", &ActiveObj::obj},
                                                                              {"time", &ActiveObj::time}}};
void ActiveObj::OnEnable() {
    // The flag is read before it is set below. It belongs to the process and not to this object,
    // so the first hint to open uses up the first-time text for every other one.
    const bool first = !state::GlobalConstant::Textbool;
    Text1->SetActive(first);
    Text2->SetActive(!first);
    state::GlobalConstant::Textbool = true;
    StartCoroutine(Later());
}
void ActiveObj::OnDisable() { obj->SetActive(false); }
engine::Routine ActiveObj::Later() {
    co_await engine::Seconds{time};
    obj->SetActive(true);
}

} // namespace frontend
