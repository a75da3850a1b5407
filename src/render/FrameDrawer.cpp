#include "render/FrameDrawer.h"

#include "engine/core/Time.h"
#include "engine/media/RenderSettings.h"
#include "platform/Platform.h"
#include "render/AdOverlay.h"
#include "render/SceneRenderer.h"
#include "render/SceneTarget.h"
#include "render/UiRenderer.h"

#include <algorithm>

namespace render {
namespace {
// By quality level (Low, Medium, High): anti-aliasing samples of the scene, and the share of the
// screen's width and height it is drawn at (a software rasteriser's cost is mostly per pixel).
constexpr int kSamples[] = {0, 0, 4};
constexpr float kScale[] = {0.75f, 1, 1};
} // namespace

FrameDrawer::FrameDrawer()
    : scene_(std::make_unique<SceneRenderer>()), ui_(std::make_unique<UiRenderer>()),
      adverts_(std::make_unique<AdOverlay>(platform::Platform::Current().screen(),
                                           platform::Platform::Current().clock())),
      target_(std::make_unique<SceneTarget>()) {}

FrameDrawer::~FrameDrawer() = default;

FrameStats FrameDrawer::Draw(int width, int height, const engine::GameObject* focused, bool interface) {
    FrameStats stats;
    const int quality = std::clamp(engine::QualitySettings::GetQualityLevel(), 0, 2);
    if (target_->Begin(width, height, kSamples[quality], kScale[quality])) {
        scene_->Draw(target_->width(), target_->height(), stats);
        target_->Resolve(width, height);
    } else {
        scene_->Draw(width, height, stats);
    }
    if (!interface) return stats;
    stats.drawCalls +=
        ui_->Draw(width, height, engine::Time::unscaledDeltaTime(), engine::Time::realtimeSinceStartup(),
                  scene_->hasMainCamera() ? &scene_->mainViewProjection() : nullptr, focused, adverts_.get());
    return stats;
}

} // namespace render
