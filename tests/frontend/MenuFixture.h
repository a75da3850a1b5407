#pragma once

#include "frontend/LevelSelection.h"
#include "frontend/MainMenu.h"
#include "platform/Platform.h"
#include "testkit/EngineFixture.h"

#include <memory>
#include <string>
#include <vector>

namespace menu_test {

// The real splash, menu and gameplay scenes from the content folder on a headless engine, with
// the simulated services and the analytics component the splash screen leaves running.
class MenuTest : public testkit::EngineTest {
protected:
    MenuTest();
    ~MenuTest() override;

    // The ad layer the splash screen would leave running: every network fills after 0.5 s and a
    // full-screen advert lasts 2 s.
    void StartAds();
    // Loads the menu and runs its first frame.
    void OpenMenu();
    // Presses a button as a tap would; fails the test when it cannot be pressed.
    void Click(const std::string& path);
    bool Shown(const std::string& path) { return Find(path).activeInHierarchy(); }
    frontend::MainMenu& Menu();
    frontend::LevelSelection& Levels(const std::string& panel);
    std::string Scene();
    // Names of the event-analytics events so far.
    std::vector<std::string> Events();

    std::unique_ptr<platform::Platform> platform;
};

} // namespace menu_test
