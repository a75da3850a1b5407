#pragma once

#include "engine/core/Errors.h"
#include "track/DrivingHost.h"

#include <string>

namespace track {

// A HUD reference the level run lends. One it does not lend, or leaves unset, is a content fault
// reported as a MissingReference naming it, as the game's own scene references are.
template <class T> T& Need(engine::Ref<T>* field, const char* name) {
    if (!field) throw engine::MissingReference(std::string("the level run lends no ") + name);
    return field->get();
}

// The HUD of the published level run, or nullptr outside one (a showcase, a bare test scene):
// HUD work is skipped there.
struct HudScope {
    DrivingHud hud;
    bool live = false;
    HudScope() {
        if (DrivingHost* host = DrivingHost::current()) {
            hud = host->hud();
            live = true;
        }
    }
    explicit operator bool() const { return live; }
    const DrivingHud* operator->() const { return &hud; }
};

} // namespace track
