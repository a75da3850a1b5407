/*
 * Each opening starts on the orbit camera, whichever was showing before; Close switches both
 * cameras off, hides the view and sets the garage's scale back to 1.
 */
#include "frontend/CustomizationView.h"

#include "engine/ui/InterfaceSounds.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace frontend {

void CustomizationView::OnEnable() {
    orbitCamera->SetActive(true);
    detailCamera->SetActive(false);
}

void CustomizationView::Close() {
    engine::ui::InterfaceSounds::Back();
    orbitCamera->SetActive(false);
    detailCamera->SetActive(false);
    gameObject().SetActive(false);
    garage->transform().SetLocalScale({1, 1, 1});
}

} // namespace frontend
