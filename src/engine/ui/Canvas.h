#pragma once

#include "engine/core/TypeInfo.h"
#include "engine/media/Camera.h"
#include "engine/ui/Layout.h"

#include <vector>

namespace engine::ui {

// The root of a UI: everything below it is laid out on its rectangle. Screen canvases cover the
// screen and scale with it from the reference resolution; world-space canvases (name tags over
// cars) take their rectangle from their RectTransform and are placed by their transform.
// A canvas below another canvas is part of the outer one.
class Canvas final : public Component {
public:
    enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };
    enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    ScaleMode scaleMode = ScaleMode::ScaleWithScreenSize;
    Vec2 referenceResolution{1920, 1080};
    float matchWidthOrHeight = 0.5f; // 0 follows the screen's width, 1 its height
    // Never laid out narrower than the reference width: a larger interface size enlarges this
    // canvas only as far as its reference width still fits the screen (panels laid out across
    // the whole width stay whole).
    bool keepReferenceWidth = false;
    int sortingOrder = 0;            // higher is drawn later, on top
    Ref<Camera> worldCamera;         // camera-space canvases: the camera that shows them
    float planeDistance = 100;

    // Screen pixels per canvas unit.
    float scaleFactor() const;
    // The canvas rectangle's size in canvas units.
    Vec2 size() const;
    Vec2 ScreenToCanvas(const Vec2& screen) const { return screen / scaleFactor(); }
    Vec2 CanvasToScreen(const Vec2& point) const { return point * scaleFactor(); }
    bool isScreenCanvas() const { return renderMode != RenderMode::WorldSpace; }
    bool isRootCanvas() const;

    // Live canvases, in the order they became live.
    static const std::vector<Canvas*>& All();
    // Live root screen canvases, bottom first: camera-space canvases, then overlays, each by
    // sortingOrder, ties in the order they became live. Fills `out` (cleared first).
    static void ScreenCanvasesInDrawOrder(std::vector<Canvas*>& out);

    void OnEnable() override;
    void OnDisable() override;

    static inline const TypeInfo<Canvas> type{"Canvas",
                                              Fields{{"renderMode", &Canvas::renderMode},
                                                     {"scaleMode", &Canvas::scaleMode},
                                                     {"referenceResolution", &Canvas::referenceResolution},
                                                     {"matchWidthOrHeight", &Canvas::matchWidthOrHeight},
                                                     {"keepReferenceWidth", &Canvas::keepReferenceWidth},
                                                     {"sortingOrder", &Canvas::sortingOrder},
                                                     {"worldCamera", &Canvas::worldCamera},
                                                     {"planeDistance", &Canvas::planeDistance}}};
};

} // namespace engine::ui
