#include "track/Nos.h"

#include "engine/media/ShapeRenderer.h"
#include "engine/ui/Image.h"
#include "physics/Collider.h"
#include "track/HudAccess.h"

namespace track {

namespace {
constexpr float kRefillDelay = 5; // seconds from the pad to a full bar
}

void Nos::Start() {
    once = false;
    once1 = false;
}

void Nos::OnTriggerEnter(physics::Collider& other) {
    engine::GameObject& pad = other.gameObject();
    if (once || !pad.CompareTag("Nos")) return;
    once = true;
    if (auto* mesh = pad.GetComponent<engine::ShapeRenderer>()) mesh->material = activmat;
    pad.SetTag("Untagged");
}

void Nos::Update() {
    if (once && !once1) {
        once1 = true;
        Invoke(&Nos::wait, kRefillDelay);
    }
}

void Nos::wait() {
    once = false;
    once1 = false;
    // Both bars show the same nitro; the second layout's bar is filled with the first.
    if (const track::HudScope hud{}) {
        track::Need(hud->Nosbar, "Nosbar").fillAmount = 1.0f;
        track::Need(hud->Nosbar1, "Nosbar1").fillAmount = 1.0f;
    }
}

} // namespace track
