#pragma once

#include "gameplay/GameManager.h"
#include "platform/Platform.h"
#include "testkit/EngineFixture.h"

#include <memory>
#include <string>
#include <vector>

namespace gameplay_test {

// The real gameplay scene from the content folder on a headless engine, with the simulated
// services (analytics events land in the platform's outbox) and the analytics component the
// splash screen would leave behind.
class GameplayTest : public testkit::EngineTest {
protected:
    GameplayTest();
    ~GameplayTest() override;

    // Writes what the menu writes for a level run and loads "GamePlay". A negative value leaves
    // that key unwritten.
    void Play(int type, int mode, int level, int vehicle = 0);
    gameplay::GameManager& gm() { return gameplay::GameManager::instance.get(); }
    // The events one service received, in order ("analytics", "game_analytics"), and their names.
    std::vector<platform::AnalyticsEvent> Events(const char* service);
    std::vector<std::string> EventNames(const char* service);
    // The critical error events of guarded steps, by message.
    std::vector<std::string> CriticalErrors();
    bool Active(const std::string& path) { return Find(path).activeInHierarchy(); }
    // The level's finish objects that set-up created at the scene root.
    std::vector<engine::GameObject*> Finishes();

    std::unique_ptr<platform::Platform> platform;
};

} // namespace gameplay_test
