/*
 * Reads and writes an element's position through its transform and answers screen queries through
 * its layout frame.
 */
#include "engine/ui/RectTransform.h"

#include "engine/ui/Canvas.h"

namespace engine::ui {

Vec2 RectTransform::anchoredPosition() const { return Vec2(transform().localPosition()); }

void RectTransform::SetAnchoredPosition(const Vec2& position) {
    // Keeps z, which the 2D position does not carry.
    transform().SetLocalPosition({position.x, position.y, transform().localPosition().z});
}

Vec2 RectTransform::ScreenCentre() const { return ScreenCentreOf(gameObject()); }

bool RectTransform::ContainsScreenPoint(const Vec2& screen) const {
    const Canvas* canvas = nullptr;
    const ElementFrame f = FrameOf(gameObject(), &canvas);
    // The frame works in canvas units, so screen pixels are converted first on a screen canvas.
    return f.ContainsCanvasPoint(canvas && canvas->isScreenCanvas() ? canvas->ScreenToCanvas(screen)
                                                                    : screen);
}

} // namespace engine::ui
