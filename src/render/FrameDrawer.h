#pragma once

#include "render/FrameStats.h"

#include <memory>

namespace engine {
class GameObject;
}

namespace render {

class SceneRenderer;
class UiRenderer;
class AdOverlay;
class SceneTarget;

// The game's picture of one frame: the scene's cameras, then its canvases, then whatever the
// advert networks show over the game. The window and the off-screen photographer both draw it.
class FrameDrawer {
public:
    FrameDrawer(); // the adverts of the process's platform
    ~FrameDrawer();
    FrameDrawer(const FrameDrawer&) = delete;
    FrameDrawer& operator=(const FrameDrawer&) = delete;

    // Into the bound framebuffer of width × height; `focused`: the button outlined for the keys.
    // Without `interface`, the cameras' picture alone.
    FrameStats Draw(int width, int height, const engine::GameObject* focused, bool interface = true);
    AdOverlay& adverts() { return *adverts_; }

private:
    std::unique_ptr<SceneRenderer> scene_;
    std::unique_ptr<UiRenderer> ui_;
    std::unique_ptr<AdOverlay> adverts_;
    std::unique_ptr<SceneTarget> target_;
};

} // namespace render
