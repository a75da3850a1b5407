#pragma once

#include "engine/core/TypeInfo.h"

#include <vector>

namespace engine {

// A view of the world. The renderer draws the enabled cameras by depth (lower first, later ones
// over them); `main()` is the first enabled camera tagged "MainCamera".
class Camera final : public Component {
public:
    enum class ClearFlags { Skybox = 0, SolidColor = 1, Depth = 2, Nothing = 3 };

    float depth = 0;
    float fieldOfView = 60; // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    ClearFlags clearFlags = ClearFlags::Skybox;
    Vec4 backgroundColor{0.19f, 0.30f, 0.47f, 1};
    bool orthographic = false;
    float orthographicSize = 5;
    Vec4 rect{0, 0, 1, 1}; // viewport x, y, width, height as parts of the screen
    int cullingMask = -1;  // layers drawn

    static Camera* main();
    static const std::vector<Camera*>& allCameras(); // enabled, in the order they became so
    // Enabled cameras in drawing order (by depth; ties in the order they became enabled).
    static void InDrawOrder(std::vector<Camera*>& out);
    float aspect() const;

    void OnEnable() override;
    void OnDisable() override;

    static inline const TypeInfo<Camera> type{"Camera",
                                              Fields{{"depth", &Camera::depth},
                                                     {"fieldOfView", &Camera::fieldOfView},
                                                     {"nearClipPlane", &Camera::nearClipPlane},
                                                     {"farClipPlane", &Camera::farClipPlane},
                                                     {"clearFlags", &Camera::clearFlags},
                                                     {"backgroundColor", &Camera::backgroundColor},
                                                     {"orthographic", &Camera::orthographic},
                                                     {"orthographicSize", &Camera::orthographicSize},
                                                     {"rect", &Camera::rect},
                                                     {"cullingMask", &Camera::cullingMask}}};
};

} // namespace engine
