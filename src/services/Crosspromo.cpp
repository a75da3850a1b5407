/*
 * Picks a random entry each time the tile is enabled online and uses the same index for its
 * picture, store link and event key. The three lists therefore have to be kept in the same order.
 */
#include "services/Crosspromo.h"

#include "engine/app/Application.h"
#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/ui/Image.h"
#include "platform/EnginePump.h"
#include "services/firebasecall.h"

namespace services {

void CrosspromoTile::Awake() { platform::EnginePump::Ensure(); }

void CrosspromoTile::OnEnable() {
    if (engine::Application::internetReachability() != engine::NetworkReachability::NotReachable) {
        // Both ends are included, so the draw covers seven entries, 0 to 6, whatever the length of
        // the lists.
        i = engine::Random::RangeInclusive(0, 6);
        if (auto* image = gameObject().GetComponent<engine::ui::Image>())
            image->sprite = engine::At(crossimage, i, "crossimage");
    } else if (active) {
        gameObject().SetActive(false);
    }
}

void CrosspromoTile::GoStore() {
    engine::Application::OpenURL(engine::At(storeLinks, i, "storeLinks"));
    // With i = 3 and the key promo, the event is named promo3.
    firebasecall::Event(engine::At(eventKeys, i, "eventKeys") + std::to_string(i));
}

engine::Fields CrosspromoFields() {
    return {{"crossimage", &CrosspromoTile::crossimage},
            {"active", &CrosspromoTile::active},
            {"i", &CrosspromoTile::i},
            {"eventKeys", &CrosspromoTile::eventKeys},
            {"storeLinks", &CrosspromoTile::storeLinks}};
}

engine::Operations CrosspromoOperations() { return {{"GoStore", &CrosspromoTile::GoStore}}; }

} // namespace services
