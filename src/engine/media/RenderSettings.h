#pragma once

#include "engine/core/TypeInfo.h"
#include "engine/media/Materials.h"

namespace engine {

enum class FogMode { Linear = 1, Exponential = 2, ExponentialSquared = 3 };

// The look of the scene as a whole: sky, fog and ambient light. Every scene starts from the
// defaults (set again when a scene unloads); a scene's SceneRenderSettings object sets its own.
class RenderSettings {
public:
    static const MaterialName& skybox();
    static void SetSkybox(const MaterialName& sky);
    static bool fog();
    static void SetFog(bool on);
    static FogMode fogMode();
    static void SetFogMode(FogMode mode);
    static Vec4 fogColor();
    static void SetFogColor(const Vec4& color);
    static float fogDensity();
    static void SetFogDensity(float density);
    static float fogStartDistance();
    static float fogEndDistance();
    static void SetFogDistances(float start, float end);
    static Vec4 ambientLight();
    static void SetAmbientLight(const Vec4& color);
};

// The render settings a scene file gives its scene; applied when it wakes.
class SceneRenderSettings final : public Component {
public:
    MaterialName skybox = "sky_day";
    bool fog = false;
    FogMode fogMode = FogMode::Linear;
    Vec4 fogColor{0.75f, 0.85f, 0.95f, 1};
    float fogDensity = 0.01f;
    float fogStartDistance = 150;
    float fogEndDistance = 600;
    Vec4 ambientLight{0.4f, 0.42f, 0.45f, 1};

    void Awake() override;

    static inline const TypeInfo<SceneRenderSettings> type{
        "SceneRenderSettings", Fields{{"skybox", &SceneRenderSettings::skybox},
                                      {"fog", &SceneRenderSettings::fog},
                                      {"fogMode", &SceneRenderSettings::fogMode},
                                      {"fogColor", &SceneRenderSettings::fogColor},
                                      {"fogDensity", &SceneRenderSettings::fogDensity},
                                      {"fogStartDistance", &SceneRenderSettings::fogStartDistance},
                                      {"fogEndDistance", &SceneRenderSettings::fogEndDistance},
                                      {"ambientLight", &SceneRenderSettings::ambientLight}}};
};

// Graphics quality levels 0 "Low", 1 "Medium", 2 "High"; the renderer scales shadows, particle
// counts and draw distance by it. Starts at High.
class QualitySettings {
public:
    static int GetQualityLevel();
    // Clamped into the levels that exist.
    static void SetQualityLevel(int level, bool applyExpensiveChanges = true);
    static int levelCount() { return 3; }
    static const char* LevelName(int level);
};

} // namespace engine
