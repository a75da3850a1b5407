/*
 * Works out which environment locks stay up each time the panel is enabled. OnEnable chooses by
 * the current game type, gives the lock images their pictures where that type uses them, and then
 * hides locks from the front of the list as the stored counts of unlocked levels reach each
 * threshold. Nothing in OnEnable shows a lock again, so it relies on OnDisable having put them all
 * back.
 */
#include "frontend/ModesLocking.h"

#include "frontend/MenuAds.h"

#include "engine/core/Errors.h"
#include "engine/ui/Image.h"
#include "state/GameTypes.h"
#include "state/GlobalConstant.h"
#include "state/StoredKeys.h"

#include <climits>

namespace frontend {

const engine::TypeInfo<ModesLocking> ModesLocking::type{
    "ModesLocking", engine::Fields{{"Locksprites", &ModesLocking::Locksprites},
                                   {"Lockimage", &ModesLocking::Lockimage},
                                   {"Loading", &ModesLocking::Loading}}};

const engine::TypeInfo<ModesLocking1> ModesLocking1::type{
    "ModesLocking1", engine::Fields{{"Lockimage", &ModesLocking1::Lockimage}}};

namespace {
int Unlocked(int subMode) { return state::Get(state::keys::ModeLevelsUnlocked(subMode)); }

// True when any of the sub-modes first..first+count-1 has at least `levels` open.
bool AnyAtLeast(int first, int count, int levels) {
    for (int n = first; n < first + count; ++n)
        if (Unlocked(n) >= levels) return true;
    return false;
}

constexpr int kAll = INT_MAX;
} // namespace

// A lock index past the end of the list is skipped, so career's fixed three pictures also suit a
// panel with fewer lock images.
void ModesLocking::Picture(int lock, int sprite) {
    if (lock < static_cast<int>(Lockimage.size()))
        engine::At(Lockimage, lock, "ModesLocking.Lockimage")->sprite =
            engine::At(Locksprites, sprite, "ModesLocking.Locksprites");
}

void ModesLocking::Open(int locks) {
    // Both bounds are needed: the list size is what lets kAll stand for every lock.
    for (int k = 0; k < static_cast<int>(Lockimage.size()) && k < locks; ++k)
        Lockimage[static_cast<std::size_t>(k)]->gameObject().SetActive(false);
}

void ModesLocking::OnEnable() {
    switch (state::GlobalConstant::modeno) {
    case state::kCareer:
        for (int k = 0; k < 3; ++k)
            Picture(k, k + 1);
        // The tests add up, since each one only hides more. With 16 levels open in sub-mode 0 the
        // first two pass and locks 0 and 1 go; with 15 open in sub-mode 1 alone, the second test
        // still hides both.
        if (Unlocked(0) >= 10) Open(1);
        if (AnyAtLeast(0, 2, 15)) Open(2);
        if (AnyAtLeast(0, 3, 25)) Open(kAll);
        break;
    case state::kRace:
    case state::kGtStunt: {
        const int first = state::FirstEnvironmentSubMode(state::GlobalConstant::modeno);
        for (int k = 0; k < static_cast<int>(Lockimage.size()); ++k)
            Picture(k, 0);
        if (Unlocked(first) >= 5) Open(kAll);
        break;
    }
    case state::kMegaRamp:
        // Lock k takes picture k here, whereas career starts at picture 1 and the race types give
        // every lock picture 0.
        for (int k = 0; k < static_cast<int>(Lockimage.size()); ++k)
            Picture(k, k);
        if (Unlocked(8) >= 5) Open(1);
        if (AnyAtLeast(8, 2, 10)) Open(2);
        if (AnyAtLeast(8, 3, 15)) Open(kAll);
        break;
    case state::kGtaMegaRamp:
        Open(kAll);
        break;
    default: // free drive, parking and the monster truck keep every lock
        break;
    }
    frontend::menu_ads::HideMREC();
    Loading->SetActive(false);
}

void ModesLocking::OnDisable() {
    for (auto& lock : Lockimage)
        if (auto* image = lock.getOrNull()) image->gameObject().SetActive(true);
}

void ModesLocking1::OnEnable() {
    if (AnyAtLeast(0, 4, 5)) Lockimage->SetActive(false);
}

} // namespace frontend
