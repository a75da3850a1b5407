/*
 * Turns the run's game type and stored sub-mode into a child index and activates that child alone.
 * An index beyond the last child leaves them all hidden.
 */
#include "track/EnvironmentDressing.h"

#include "engine/core/GameObject.h"
#include "state/GameTypes.h"
#include "state/GlobalConstant.h"
#include "track/TrackObjects.h"

namespace track {

int EnvironmentDressing::EnvironmentOf(int gameType, int subMode) {
    const int first = state::FirstEnvironmentSubMode(gameType);
    // If the first environment sub-mode is 4, sub-modes 4 to 7 give 0 to 3, and 8 gives -1.
    if (first < 0 || subMode < first || subMode > first + 3) return -1;
    return subMode - first;
}

void EnvironmentDressing::OnEnable() {
    int shown = EnvironmentOf(state::GlobalConstant::modeno, track::StoredMode());
    if (shown < 0) shown = fallback;
    engine::Transform& self = transform();
    for (int i = 0; i < self.childCount(); ++i)
        self.GetChild(i).gameObject().SetActive(i == shown);
}

} // namespace track
