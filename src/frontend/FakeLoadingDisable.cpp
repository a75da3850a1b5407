#include "frontend/FakeLoadingDisable.h"

#include "frontend/MenuAds.h"

const engine::TypeInfo<FakeLoadingDisable> FakeLoadingDisable::type{
    "FakeLoadingDisable", engine::Fields{},
    engine::Operations{{"LoadingDisable", &FakeLoadingDisable::LoadingDisable}}};

void FakeLoadingDisable::OnEnable() { frontend::ads::ShowMREC(); }
void FakeLoadingDisable::OnDisable() { frontend::ads::HideMREC(); }

void FakeLoadingDisable::LoadingDisable() {
    frontend::ads::HideMREC();
    gameObject().SetActive(false);
}
