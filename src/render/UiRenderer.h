#pragma once

#include "render/PhotoTextures.h"
#include "render/UiPainter.h"

#include "engine/core/Math.h"

#include <vector>

namespace engine {
class GameObject;
namespace ui {
class Canvas;
struct UiNode;
} // namespace ui
} // namespace engine

namespace render {

class AdOverlay;

// Draws the UI model: world-space canvases (projected by the main camera) under the screen
// canvases, each walked in drawing order; images as styled pictures (with fills), texts, sliders,
// input fields and the keyboard focus ring. Reads the UI only.
class UiRenderer {
public:
    UiRenderer();

    // `focused`: the button the keyboard would press, outlined (nullptr: none).
    // `adverts`: what the ad networks show over the game, drawn last (nullptr: nothing).
    int Draw(int width, int height, float deltaSeconds, double realTime,
             const engine::Mat4* worldViewProjection, const engine::GameObject* focused,
             AdOverlay* adverts = nullptr);

private:
    // Canvas units to window pixels (y down): origin + x·ex + y·ey.
    struct Affine {
        ImVec2 origin, ex, ey;
        ImVec2 At(const engine::Vec2& p) const {
            return {origin.x + ex.x * p.x + ey.x * p.y, origin.y + ex.y * p.x + ey.y * p.y};
        }
        ImVec2 Linear(const engine::Vec2& v) const {
            return {ex.x * v.x + ey.x * v.y, ex.y * v.x + ey.y * v.y};
        }
        float scale() const;
    };
    void DrawCanvas(engine::ui::Canvas& canvas, const Affine& toWindow);
    void DrawNode(const engine::ui::UiNode& node, const Affine& toWindow);

    UiPainter painter_;
    PhotoTextures photos_;
    std::vector<engine::ui::Canvas*> canvases_;
    const engine::GameObject* focused_ = nullptr;
    double realTime_ = 0;
    int width_ = 0, height_ = 0;
};

} // namespace render
