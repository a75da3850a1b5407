#include "render/FrameDrawer.h"

#include "engine/core/Time.h"
#include "platform/Platform.h"
#include "render/AdOverlay.h"
#include "render/SceneRenderer.h"
#include "render/UiRenderer.h"

namespace render {

FrameDrawer::FrameDrawer()
    : scene_(std::make_unique<SceneRenderer>()), ui_(std::make_unique<UiRenderer>()),
      adverts_(std::make_unique<AdOverlay>(platform::Platform::Current().screen(),
                                           platform::Platform::Current().clock())) {}

FrameDrawer::~FrameDrawer() = default;

FrameStats FrameDrawer::Draw(int width, int height, const engine::GameObject* focused) {
    FrameStats stats;
    scene_->Draw(width, height, stats);
    stats.drawCalls +=
        ui_->Draw(width, height, engine::Time::unscaledDeltaTime(), engine::Time::realtimeSinceStartup(),
                  scene_->hasMainCamera() ? &scene_->mainViewProjection() : nullptr, focused, adverts_.get());
    return stats;
}

} // namespace render
