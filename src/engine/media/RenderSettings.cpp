/*
 * Holds the scene's look and the quality level in a per-engine service, which the static setters
 * and getters reach through LookState::Get(). A scene's SceneRenderSettings pushes its fields
 * through those setters in Awake.
 */
#include "engine/media/RenderSettings.h"

#include "engine/core/Engine.h"

#include <algorithm>

namespace engine {
namespace {

// These defaults equal those of SceneRenderSettings, so a component with untouched fields leaves a
// fresh look unchanged; change both together.
struct Look {
    MaterialName skybox = "sky_day";
    bool fog = false;
    FogMode fogMode = FogMode::Linear;
    Vec4 fogColor{0.75f, 0.85f, 0.95f, 1};
    float fogDensity = 0.01f;
    float fogStart = 150, fogEnd = 600;
    Vec4 ambient{0.4f, 0.42f, 0.45f, 1};
};

// Per-engine: the scene's look, back to the defaults when a scene unloads, and the quality level.
struct LookState final : Service, System {
    explicit LookState(Engine& /*engine*/) {}
    static LookState& Get() { return Engine::Current().GetService<LookState>(); }
    // Replaces the look as a whole; quality sits outside it and so survives a scene change.
    void OnSceneUnloading() override { look = Look{}; }
    Look look;
    int quality = 1; // Medium until the player picks: sun shadows, no multisampling
};

Look& L() { return LookState::Get().look; }

} // namespace

const MaterialName& RenderSettings::skybox() { return L().skybox; }
void RenderSettings::SetSkybox(const MaterialName& sky) { L().skybox = sky; }
bool RenderSettings::fog() { return L().fog; }
void RenderSettings::SetFog(bool on) { L().fog = on; }
FogMode RenderSettings::fogMode() { return L().fogMode; }
void RenderSettings::SetFogMode(FogMode mode) { L().fogMode = mode; }
Vec4 RenderSettings::fogColor() { return L().fogColor; }
void RenderSettings::SetFogColor(const Vec4& color) { L().fogColor = color; }
float RenderSettings::fogDensity() { return L().fogDensity; }
void RenderSettings::SetFogDensity(float density) { L().fogDensity = std::max(0.0f, density); }
float RenderSettings::fogStartDistance() { return L().fogStart; }
float RenderSettings::fogEndDistance() { return L().fogEnd; }
void RenderSettings::SetFogDistances(float start, float end) {
    L().fogStart = start;
    // The end is never nearer than the start: (200, 100) is stored as 200 and 200.
    L().fogEnd = std::max(start, end);
}
Vec4 RenderSettings::ambientLight() { return L().ambient; }
void RenderSettings::SetAmbientLight(const Vec4& color) { L().ambient = color; }

// Writes every setting, so a field the scene leaves out applies the component's default over
// whatever was set before.
void SceneRenderSettings::Awake() {
    RenderSettings::SetSkybox(skybox);
    RenderSettings::SetFog(fog);
    RenderSettings::SetFogMode(fogMode);
    RenderSettings::SetFogColor(fogColor);
    RenderSettings::SetFogDensity(fogDensity);
    RenderSettings::SetFogDistances(fogStartDistance, fogEndDistance);
    RenderSettings::SetAmbientLight(ambientLight);
}

int QualitySettings::GetQualityLevel() { return LookState::Get().quality; }
void QualitySettings::SetQualityLevel(int level, bool /*applyExpensiveChanges*/) {
    // Out-of-range levels move to the nearest one: 5 becomes 2 and -1 becomes 0.
    LookState::Get().quality = std::clamp(level, 0, levelCount() - 1);
}
const char* QualitySettings::LevelName(int level) {
    static const char* names[] = {"Low", "Medium", "High"};
    // The upper bound must match both the names above and levelCount().
    return names[std::clamp(level, 0, 2)];
}

} // namespace engine
