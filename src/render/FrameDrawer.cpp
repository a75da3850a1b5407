#include "render/FrameDrawer.h"

#include "engine/core/Time.h"
#include "engine/media/RenderSettings.h"
#include "platform/Platform.h"
#include "render/AdOverlay.h"
#include "render/MultisampleTarget.h"
#include "render/SceneRenderer.h"
#include "render/UiRenderer.h"

#include <algorithm>

namespace render {
namespace {
// Anti-aliasing samples of the scene by quality level (Low, Medium, High).
constexpr int kSamples[] = {0, 0, 4};
} // namespace

FrameDrawer::FrameDrawer()
    : scene_(std::make_unique<SceneRenderer>()), ui_(std::make_unique<UiRenderer>()),
      adverts_(std::make_unique<AdOverlay>(platform::Platform::Current().screen(),
                                           platform::Platform::Current().clock())),
      multisample_(std::make_unique<MultisampleTarget>()) {}

FrameDrawer::~FrameDrawer() = default;

FrameStats FrameDrawer::Draw(int width, int height, const engine::GameObject* focused, bool interface) {
    FrameStats stats;
    const int quality = std::clamp(engine::QualitySettings::GetQualityLevel(), 0, 2);
    const bool multisampled = multisample_->Begin(width, height, kSamples[quality]);
    scene_->Draw(width, height, stats);
    if (multisampled) multisample_->Resolve();
    if (!interface) return stats;
    stats.drawCalls +=
        ui_->Draw(width, height, engine::Time::unscaledDeltaTime(), engine::Time::realtimeSinceStartup(),
                  scene_->hasMainCamera() ? &scene_->mainViewProjection() : nullptr, focused, adverts_.get());
    return stats;
}

} // namespace render
