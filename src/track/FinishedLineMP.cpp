#include "track/FinishedLineMP.h"

#include "gameplay/GameManager.h"
#include "physics/Collider.h"
#include "physics/Rigidbody.h"

void FinishedLineMP::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag("AI")) return;
    if (++aICount <= 1) return;
    GameManager& gm = *GameManager::instance;
    if (gm.win) return;
    gm.win = true;
    gm.gameplayPanel->SetActive(false);
    if (engine::Rigidbody* body = gm.vehicleBody()) body->drag = 0;
}
