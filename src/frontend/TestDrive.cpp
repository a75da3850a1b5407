/*
 * Runs the offer to try a locked vehicle. Opening the screen first ends the previous test drive,
 * then draws a locked vehicle and shows its picture; the reward reveals the drive button, and
 * pressing that lends the vehicle and moves the run on. The loan is recorded twice: in the
 * process-wide globals, which the next opening reads, and in the store, which the next start of
 * the game reads through RestoreUnfinishedTestDrive.
 */
#include "frontend/TestDrive.h"

#include "frontend/MenuAds.h"
#include "gameplay/GameManager.h"

#include "engine/core/Errors.h"
#include "engine/core/Random.h"
#include "state/GameTypes.h"
#include "state/GlobalConstant.h"
#include "state/StoredKeys.h"

#include <algorithm>

namespace frontend {

using G = state::GlobalConstant;
namespace keys = state::keys;

const engine::TypeInfo<TestDrive> TestDrive::type{
    "TestDrive",
    engine::Fields{{"Cars", &TestDrive::Cars},
                   {"LockVehicle", &TestDrive::LockVehicle},
                   {"TestDriveVehicle", &TestDrive::TestDriveVehicle},
                   {"no", &TestDrive::no},
                   {"Claimbtn", &TestDrive::Claimbtn},
                   {"LetDrive", &TestDrive::LetDrive},
                   {"Claimadbtn", &TestDrive::Claimadbtn},
                   {"indexValue", &TestDrive::indexValue}},
    engine::Operations{{"ClaimAd", &TestDrive::ClaimAd},
                       {"RewardClaim", &TestDrive::RewardClaim},
                       {"drivebtn", &TestDrive::drivebtn}}};

namespace {
// Both endings come through here, one with values from the globals and one with values from the
// store. The stored mark is reset last, after ownership and the current vehicle are put back.
void EndTestDrive(int vehicle, int previous) {
    state::Set(keys::Vehicle(vehicle), 0);
    state::Set(keys::CurrentVehicle, previous);
    state::Set(keys::TestDriveCar, keys::TestDriveCar.fallback);
}
} // namespace

void RestoreUnfinishedTestDrive() {
    const int vehicle = state::Get(keys::TestDriveCar);
    // Only an index in the range 0 to kOwnedVehicleCount - 1 counts as an unfinished drive, so the
    // key's fallback has to lie outside that range.
    if (vehicle >= 0 && vehicle < state::kOwnedVehicleCount)
        EndTestDrive(vehicle, state::Get(keys::PrivousSelectedCar));
    else if (vehicle != keys::TestDriveCar.fallback)
        state::Set(keys::TestDriveCar, keys::TestDriveCar.fallback); // a damaged mark ends nothing
}

void TestDrive::OnEnable() {
    // This has to come before the search for locked vehicles: the vehicle just tried is still
    // marked as owned and would otherwise be missing from the draw.
    if (G::TestDrive) EndTestDrive(G::TestDriveCar, G::PrivousSelectedCar);
    G::TestDrive = false;
    G::TestDriveCar = 0;

    LockVehicle.clear();
    for (int n = 0; n < state::kOwnedVehicleCount; ++n)
        if (std::find(TestDriveVehicle.begin(), TestDriveVehicle.end(), n) != TestDriveVehicle.end() &&
            state::Get(keys::Vehicle(n)) == 0)
            LockVehicle.push_back(n);
    if (LockVehicle.empty()) {
        Claimbtn->SetActive(true);
        Claimadbtn->SetActive(false);
        return;
    }
    // The upper bound is excluded, so r is a valid index. With TestDriveVehicle {3, 1, 2} and
    // vehicle 3 owned, LockVehicle is {1, 2}; r = 1 gives vehicle 2, whose position in
    // TestDriveVehicle is 2, so Cars[2] is shown.
    const int r = engine::Random::RangeExclusive(0, static_cast<int>(LockVehicle.size()));
    indexValue = LockVehicle[static_cast<std::size_t>(r)];
    no = static_cast<int>(std::find(TestDriveVehicle.begin(), TestDriveVehicle.end(), indexValue) -
                          TestDriveVehicle.begin());
    G::TestDriveCar = indexValue;
    engine::At(Cars, no, "TestDrive.Cars")->SetActive(true);
}

void TestDrive::OnDisable() {
    // The index and the reference are both checked, since the picture may already be gone when the
    // screen closes.
    if (no >= 0 && static_cast<std::size_t>(no) < Cars.size())
        if (engine::GameObject* car = Cars[static_cast<std::size_t>(no)].getOrNull()) car->SetActive(false);
}

void TestDrive::ClaimAd() { frontend::menu_ads::ShowRewarded(13, "Test_Drive_rewarded"); }

void TestDrive::RewardClaim() {
    LetDrive->SetActive(true);
    Claimadbtn->SetActive(false);
}

void TestDrive::drivebtn() {
    G::TestDrive = true;
    state::Set(keys::Vehicle(indexValue), 1);
    // The current vehicle must be read before the next line overwrites it, or there would be
    // nothing to go back to.
    G::PrivousSelectedCar = state::Get(keys::CurrentVehicle);
    state::Set(keys::CurrentVehicle, indexValue);
    // The same test drive in the store, for the next start should the game end before the next offer.
    state::Set(keys::PrivousSelectedCar, G::PrivousSelectedCar);
    state::Set(keys::TestDriveCar, indexValue);
    // Free drive has no level to restart or advance, so only the vehicle choice changes.
    if (G::modeno == state::kFreeDrive) return;
    gameplay::GameManager* manager = gameplay::GameManager::instance.getOrNull();
    if (!manager) return;
    if (manager->levelLost())
        manager->Restart();
    else
        manager->Next();
}

} // namespace frontend
