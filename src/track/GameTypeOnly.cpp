/*
 * Deactivates its object on waking unless the current game type is listed; an empty list therefore
 * hides it everywhere.
 */
#include "track/GameTypeOnly.h"

#include "engine/core/GameObject.h"
#include "state/GlobalConstant.h"

#include <algorithm>

namespace track {

void GameTypeOnly::Awake() {
    if (std::find(gameTypes.begin(), gameTypes.end(), state::GlobalConstant::modeno) == gameTypes.end())
        gameObject().SetActive(false);
}

} // namespace track
