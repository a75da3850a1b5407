/*
 * Ties the rectangle advert to the panel being enabled; LoadingDisable hides the advert itself
 * before deactivating the panel, and OnDisable covers the panel being closed in another way.
 */
#include "frontend/FakeLoadingDisable.h"

#include "frontend/MenuAds.h"

namespace frontend {

const engine::TypeInfo<FakeLoadingDisable> FakeLoadingDisable::type{
    "FakeLoadingDisable", engine::Fields{},
    engine::Operations{{"LoadingDisable", &FakeLoadingDisable::LoadingDisable}}};

void FakeLoadingDisable::OnEnable() { frontend::menu_ads::ShowMREC(); }
void FakeLoadingDisable::OnDisable() { frontend::menu_ads::HideMREC(); }

void FakeLoadingDisable::LoadingDisable() {
    frontend::menu_ads::HideMREC();
    gameObject().SetActive(false);
}

} // namespace frontend
