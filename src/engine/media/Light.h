#pragma once

#include "engine/core/TypeInfo.h"

#include <vector>

namespace engine {

// A light: directional lights shine along their transform's forward axis; point and spot
// lights from their position out to `range`.
class Light final : public Component {
public:
    enum class Kind { Spot = 0, Directional = 1, Point = 2 };
    enum class Shadows { None = 0, Hard = 1, Soft = 2 };

    Kind lightType = Kind::Directional;
    Vec4 color{1, 0.96f, 0.84f, 1};
    float intensity = 1;
    float range = 10;
    float spotAngle = 30;
    Shadows shadows = Shadows::None;

    static const std::vector<Light*>& All(); // enabled lights

    void OnEnable() override;
    void OnDisable() override;

    static inline const TypeInfo<Light> type{"Light", Fields{{"lightType", &Light::lightType},
                                                             {"color", &Light::color},
                                                             {"intensity", &Light::intensity},
                                                             {"range", &Light::range},
                                                             {"spotAngle", &Light::spotAngle},
                                                             {"shadows", &Light::shadows}}};
};

} // namespace engine
