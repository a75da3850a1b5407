#pragma once

#include "engine/core/TypeInfo.h"

namespace frontend {

// The customisation view opened from the garage: its own orbit cameras take over the picture
// while it is shown, and its close button brings the garage back at full size.
class CustomizationView final : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> garage, orbitCamera, detailCamera;

    void OnEnable() override;
    void Close();

    static inline const engine::TypeInfo<CustomizationView> type{
        "CustomizationView",
        engine::Fields{{"garage", &CustomizationView::garage},
                       {"orbitCamera", &CustomizationView::orbitCamera},
                       {"detailCamera", &CustomizationView::detailCamera}},
        engine::Operations{{"Close", &CustomizationView::Close}}};
};

} // namespace frontend
