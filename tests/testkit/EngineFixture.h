#pragma once

#include "engine/content/ContentLoader.h"
#include "engine/content/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/TypeInfo.h"
#include "engine/store/SettingsStore.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace testkit {

// A headless engine with an in-memory store, a fixed seed and a fixed frame time. Errors that
// escape component callbacks are collected and fail the test unless it takes them.
class EngineTest : public ::testing::Test {
protected:
    EngineTest();
    ~EngineTest() override;

    // Loads a scene from JSON text (the content format) and makes it the active scene.
    void LoadSceneText(const std::string& json, const std::string& name = "Test");
    // Runs frames at the fixed frame time.
    void Step(int frames = 1);
    void StepSeconds(double seconds);
    engine::GameObject& Find(const std::string& path);
    // The errors reported so far; the test has dealt with them.
    std::vector<std::string> TakeErrors();

    double frameTime = 1.0 / 60.0;
    std::unique_ptr<engine::SettingsStore> store;
    std::unique_ptr<engine::Engine> engine;

private:
    std::vector<std::string> errors_;
    std::shared_ptr<std::map<std::string, engine::Prefab>> sceneTexts_ =
        std::make_shared<std::map<std::string, engine::Prefab>>();
};

} // namespace testkit
