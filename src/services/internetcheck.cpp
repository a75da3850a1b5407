/*
 * Tests reachability once per activation, in OnEnable, so a notice already showing does not hide
 * itself when the network returns.
 */
#include "services/internetcheck.h"

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "platform/EnginePump.h"

namespace services {

void internetcheck::Awake() { platform::EnginePump::Ensure(); }

void internetcheck::OnEnable() {
    if (engine::Application::internetReachability() != engine::NetworkReachability::NotReachable)
        gameObject().SetActive(false);
}

} // namespace services
