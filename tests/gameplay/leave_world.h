#pragma once

#include "ending_world.h"

#include <string>
#include <vector>

namespace leave_test {

// The gameplay scene with the ad layer, and a menu screen to leave for: every scene load that
// completes is recorded by name.
class LeaveTest : public ending_test::EndingTest {
protected:
    LeaveTest();

    // Starts a level run as the menu does and forgets the load that started it.
    void Start(int type, int mode, int level, int vehicle = 0);
    // Presses a button of the scene as a tap does; it must be on screen.
    void Click(const std::string& path);

    std::vector<std::string> loaded;
};

} // namespace leave_test
