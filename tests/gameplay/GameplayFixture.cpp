/*
 * Surrounds each gameplay test with a simulated platform and brings the analytics services up
 * before the level loads. A test calls Play to write the run's choices and load the scene, then
 * reads back what happened. The event queries all draw on the platform's outbox, which the
 * constructor empties last, so they report only what came after set-up.
 */
#include "GameplayFixture.h"

#include "engine/content/SceneFile.h"
#include "engine/core/Log.h"
#include "services/GameAnalytics.h"
#include "services/firebasecall.h"
#include "state/GlobalConstant.h"
#include "state/StoredKeys.h"

namespace gameplay_test {

GameplayTest::GameplayTest() {
    engine::log::SetLevel(engine::log::Level::Warning);
    platform =
        std::make_unique<platform::Platform>(platform::PlatformOptions{STUNT_CONTENT_DIR, {}, false, {}});
    // Only a raw pointer is registered here; the fixture keeps ownership, so the destructor has to
    // unregister it before freeing the platform.
    platform::Platform::SetCurrent(platform.get());
    state::GlobalConstant::ResetToInitial();
    engine->scenes().Register("GamePlay", 2, engine::SceneFile("scenes/GamePlay.json"));

    // What the splash screen leaves running for every later screen.
    engine->Create("Analytics").AddComponent<services::firebasecall>();
    services::GameAnalytics::Initialize();
    for (int i = 0; i < 600 && !services::firebasecall::Instance->firebaseInitialized; ++i)
        Step();
    // Initialization gets at most 600 frames. EXPECT is used because GoogleTest's ASSERT macros
    // cannot be used in a constructor.
    EXPECT_TRUE(services::firebasecall::Instance->firebaseInitialized);
    platform->outbox().Clear();
}

// The engine goes first, while the platform is still current, so objects being destroyed can still
// reach it. Left to the base class, it would outlive the platform member.
GameplayTest::~GameplayTest() {
    engine.reset();
    platform::Platform::SetCurrent(nullptr);
    platform.reset();
    state::GlobalConstant::ResetToInitial();
}

// Everything is written before the load, so the scene's set-up finds it. The type goes into a
// static and the rest into stored keys.
void GameplayTest::Play(int type, int mode, int level, int vehicle) {
    state::GlobalConstant::modeno = type;
    state::Set(state::keys::Sound, 1);
    if (mode >= 0) state::Set(state::keys::Mode, mode);
    if (level >= 0) state::Set(state::keys::LevelNo, level);
    if (vehicle >= 0) state::Set(state::keys::CurrentVehicle, vehicle);
    engine->scenes().LoadSceneNow("GamePlay");
}

// Returns copies, so a result stays valid when the outbox is cleared or grows.
std::vector<platform::AnalyticsEvent> GameplayTest::Events(const char* service) {
    std::vector<platform::AnalyticsEvent> out;
    for (const auto& e : platform->outbox().Events())
        if (e.service == service) out.push_back(e);
    return out;
}

std::vector<std::string> GameplayTest::EventNames(const char* service) {
    std::vector<std::string> names;
    for (const auto& e : Events(service))
        names.push_back(e.name);
    return names;
}

// The empty defaults let an error without a severity count as not critical, and list a critical
// one without a message as an empty string.
std::vector<std::string> GameplayTest::CriticalErrors() {
    std::vector<std::string> out;
    for (const auto& e : Events("game_analytics"))
        if (e.name == "error" && e.params.value("severity", "") == "critical")
            out.push_back(e.params.value("message", ""));
    return out;
}

// Results follow the order of the names here, not that of the scene; absent objects are skipped,
// so the list may be empty.
std::vector<engine::GameObject*> GameplayTest::Finishes() {
    std::vector<engine::GameObject*> out;
    for (const char* name : {"EndingPoint0", "EndingPoint1", "EndingPoint2", "EndingPoint3", "RaceFinish"})
        if (engine::GameObject* o = engine->FindPath(std::string("/") + name)) out.push_back(o);
    return out;
}

} // namespace gameplay_test
