#pragma once

#include "engine/core/TypeInfo.h"

#include <vector>

namespace frontend {

// The gameplay screen's test-drive offer: a locked vehicle from `TestDriveVehicle`, chosen at
// random, that the player may drive in the next level run for a rewarded advert. The tried
// vehicle is owned and current until the next offer opens, which locks it again and restores
// the vehicle chosen before; a game quit in between is put right at its next start.
class TestDrive final : public engine::Behaviour {
public:
    using Object = engine::Ref<engine::GameObject>;

    std::vector<Object> Cars; // the picture of each vehicle of TestDriveVehicle
    std::vector<int> LockVehicle;
    std::vector<int> TestDriveVehicle;
    int no = 0;
    Object Claimbtn, LetDrive, Claimadbtn;
    int indexValue = 0;

    void OnEnable() override;
    void OnDisable() override;

    void ClaimAd();
    void RewardClaim();
    void drivebtn();

    static const engine::TypeInfo<TestDrive> type;
};

// Ends a test drive that the last run of the game left unfinished (quit before the next offer
// opened): the tried vehicle is locked again and the previous one is current. The splash screen
// calls it at every start.
void RestoreUnfinishedTestDrive();

} // namespace frontend
