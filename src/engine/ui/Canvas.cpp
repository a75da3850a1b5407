/*
 * Works out how large a canvas is in its own units and in which order screen canvases are drawn. A
 * canvas is in the live list between OnEnable and OnDisable, and ScreenCanvasesInDrawOrder filters
 * and sorts that list afresh on each call.
 */
#include "engine/ui/Canvas.h"

#include "engine/app/Screen.h"
#include "engine/core/LiveList.h"
#include "engine/core/SortInPlace.h"
#include "engine/media/Camera.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

float Canvas::scaleFactor() const {
    if (scaleMode == ScaleMode::ConstantPixelSize || referenceResolution.x <= 0 || referenceResolution.y <= 0)
        return 1.0f;
    // Blends the width and height ratios in log space, so a screen twice as wide and half as high
    // keeps the scale at 1 when matching halfway.
    const float logWidth = std::log2(static_cast<float>(Screen::width()) / referenceResolution.x);
    const float logHeight = std::log2(static_cast<float>(Screen::height()) / referenceResolution.y);
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    // On a 3840x1080 screen with a 1920x1080 reference the logs are 1 and 0, so a match of 0.5
    // gives 2^0.5, about 1.41, before the interface scale. With keepReferenceWidth the cap is 3840
    // / 1920 = 2.
    const float scale = std::exp2(logWidth + (logHeight - logWidth) * match) * Screen::interfaceScale();
    return keepReferenceWidth ? std::min(scale, static_cast<float>(Screen::width()) / referenceResolution.x)
                              : scale;
}

Vec2 Canvas::size() const {
    if (!isScreenCanvas()) return CanvasFrame(*this).local.size;
    return Vec2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height())) / scaleFactor();
}

bool Canvas::isRootCanvas() const {
    for (const Transform* t = transform().parent(); t; t = t->parent())
        if (t->gameObject().GetComponent<Canvas>()) return false;
    return true;
}

const std::vector<Canvas*>& Canvas::All() { return LiveList<Canvas>::All(); }

void Canvas::ScreenCanvasesInDrawOrder(std::vector<Canvas*>& out) {
    out.clear();
    for (Canvas* c : All())
        if (c->isScreenCanvas() && c->isRootCanvas()) out.push_back(c);
    InsertionSort(out, [](const Canvas* a, const Canvas* b) {
        const bool aOverlay = a->renderMode == RenderMode::ScreenSpaceOverlay;
        const bool bOverlay = b->renderMode == RenderMode::ScreenSpaceOverlay;
        // The render mode decides before sortingOrder is looked at, so an overlay of order 0 still
        // lies above a camera canvas of order 5.
        if (aOverlay != bOverlay) return bOverlay;
        return a->sortingOrder < b->sortingOrder;
    });
}

void Canvas::OnEnable() { LiveList<Canvas>::Of().Add(*this); }
void Canvas::OnDisable() { LiveList<Canvas>::Of().Remove(*this); }

} // namespace engine::ui
