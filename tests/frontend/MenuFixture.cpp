/*
 * Brings up the real menu scenes on a headless engine, with a simulated platform and analytics
 * already running, and gives tests short ways to press buttons and reach components. The
 * constructor installs the platform before it creates the analytics component, then steps until
 * that has started. The platform pointer and GlobalConstant are shared by the whole process, so
 * the destructor puts both back.
 */
#include "MenuFixture.h"

#include "engine/content/SceneFile.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/EventSystem.h"
#include "services/GameAnalytics.h"
#include "services/firebasecall.h"
#include "state/GlobalConstant.h"
#include "testkit/AdLayer.h"

namespace menu_test {

MenuTest::MenuTest() {
    engine::log::SetLevel(engine::log::Level::Warning);
    platform =
        std::make_unique<platform::Platform>(platform::PlatformOptions{STUNT_CONTENT_DIR, {}, false, {}});
    platform::Platform::SetCurrent(platform.get());
    state::GlobalConstant::ResetToInitial();
    engine->scenes().Register("splash", 0, engine::SceneFile("scenes/splash.json"));
    engine->scenes().Register("menu", 1, engine::SceneFile("scenes/menu.json"));
    engine->scenes().Register("GamePlay", 2, engine::SceneFile("scenes/GamePlay.json"));

    engine->Create("Analytics").AddComponent<services::firebasecall>();
    services::GameAnalytics::Initialize();
    for (int i = 0; i < 600 && !services::firebasecall::Instance->firebaseInitialized; ++i)
        Step();
    // Drops what the start-up itself sent, so Events reports only what the test causes.
    platform->outbox().Clear();
}

MenuTest::~MenuTest() {
    // The engine goes first, while the platform still exists. Left to the implicit order, platform
    // would be destroyed before the base class's engine.
    engine.reset();
    platform::Platform::SetCurrent(nullptr);
    platform.reset();
    state::GlobalConstant::ResetToInitial();
}

void MenuTest::StartAds() {
    testkit::StartAdLayer(*engine, *platform, [this](double seconds) { StepSeconds(seconds); });
}

void MenuTest::OpenMenu() {
    engine->scenes().LoadSceneNow("menu");
    Step();
}

void MenuTest::Click(const std::string& path) {
    // The answer is the reason the press was refused, empty when it went through. A failed ASSERT
    // leaves only this function, so the calling test runs on.
    const std::string why = engine::ui::EventSystem::Click(Find(path));
    ASSERT_EQ(why, "") << "cannot press " << path;
}

frontend::MainMenu& MenuTest::Menu() {
    auto* menu = engine->FindObjectOfType<frontend::MainMenu>();
    if (!menu) throw std::runtime_error("no MainMenu in the scene");
    return *menu;
}

frontend::LevelSelection& MenuTest::Levels(const std::string& panel) {
    auto* levels = Find("/Canvas/" + panel).GetComponent<frontend::LevelSelection>();
    if (!levels) throw std::runtime_error(panel + " has no LevelSelection");
    return *levels;
}

std::string MenuTest::Scene() { return engine->scenes().activeSceneName(); }

std::vector<std::string> MenuTest::Events() {
    std::vector<std::string> names;
    for (const auto& e : platform->outbox().Events())
        if (e.service == "analytics") names.push_back(e.name);
    return names;
}

} // namespace menu_test
