#pragma once

#include "Ui.h"
#include "Vehicles.h"

#include <cctype>
#include <string>
#include <vector>

// The gameplay screen's vehicle offers: the test-drive card on the result panels and the
// vehicle-unlocked pop-up's picture, stars and try button.
namespace levelgen::offers {

// Vehicles a test drive may offer: neither level prizes nor daily gifts.
inline const std::vector<int> kTestDriveVehicles = {3,  4,  7,  8,  9,  11, 12, 13, 15, 16, 18, 19,
                                                    20, 21, 22, 24, 25, 26, 27, 29, 30, 31, 33, 34};

// A photograph of the car on the showroom stand (content/pictures, taken by
// tools/take-screenshots.sh --menu-photos).
inline std::string CarPicture(int vehicle) { return "photo_car_" + std::to_string(vehicle); }

// A card on a result panel (`panel` is its path) offering a random locked vehicle for one run.
inline Node TestDriveCard(const std::string& panel) {
    const std::string at = panel + "/TestDrive/";
    Node card = Picture("TestDrive", "panel_card", kLeft, {400, 420}, {250, 50});
    card.Child(Label("Title", "TEST DRIVE", 46, kTop, {380, 64}, {0, -45}, Colour(1, 0.85f, 0.2f)));
    card.Child(Label("Text", "Try this car in your next run", 28, kTop, {380, 40}, {0, -95}));
    J cars = J::array();
    Node pictures = Group("Cars", kCentre, {340, 170}, {0, 10});
    for (int vehicle : kTestDriveVehicles) {
        const std::string name = "Car" + std::to_string(vehicle);
        std::string style = kDesigns[vehicle].style;
        for (char& c : style)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        Node car = Group(name);
        car.Active(false);
        car.Child(Picture("Picture", CarPicture(vehicle), kStretch, {0, 0}));
        car.Child(Label("Name", style, 30, kBottom, {320, 50}, {0, 30}, Colour(1, 0.85f, 0.2f)));
        pictures.Child(car);
        cars.push_back(at + "Cars/" + name);
    }
    card.Child(pictures);
    card.Child(Tap("Claimad", "button_video", "WATCH", kBottom, {320, 90}, {0, 70},
                   J::array({Bind(panel + "/TestDrive", "TestDrive.ClaimAd")})));
    card.Child(Tap("LetDrive", "button_play", "DRIVE", kBottom, {320, 90}, {0, 70},
                   J::array({Bind(panel + "/TestDrive", "TestDrive.drivebtn")}))
                   .Active(false));
    // Shown instead of an offer once every car the card offers is owned.
    card.Child(Tap("Claim", "button_green", "ALL OWNED", kBottom, {320, 90}, {0, 70},
                   J::array({Bind(panel + "/TestDrive", "GameObject.SetActive", J::array({false}))}))
                   .Active(false));
    J list = J::array();
    for (int vehicle : kTestDriveVehicles)
        list.push_back(vehicle);
    card.Add(J{{"type", "TestDrive"},
               {"Cars", cars},
               {"TestDriveVehicle", list},
               {"Claimbtn", at + "Claim"},
               {"LetDrive", at + "LetDrive"},
               {"Claimadbtn", at + "Claimad"}});
    return card;
}

// The vehicle-unlocked pop-up (`path`): the prize's picture, stars that come in after it, and
// a try button that makes the prize the next run's vehicle.
inline void DecorateUnlockPop(Node& pop, const std::string& path, const std::string& gameManager) {
    // A star turning behind the prize, like a coin spinning.
    pop.Child(Picture("Shine", "star", kCentre, {560, 560}, {0, 60}, Colour(1, 0.85f, 0.3f, 0.35f))
                  .Add(J{{"type", "carrotate"}}));
    pop.Child(Picture("Prize", CarPicture(10), kCentre, {620, 340}, {0, 60}));
    pop.Child(Picture("CarObj", "glow", kCentre, {700, 420}, {0, 60}).Active(false));
    Node stars = Group("Starts", kCentre, {700, 120}, {0, 300});
    for (int k = 0; k < 3; ++k)
        stars.Child(
            Picture("Star" + std::to_string(k), "star", kCentre, {110, 110}, {-150.0f + 150.0f * k, 0}));
    pop.Child(stars);
    pop.Child(Tap("Try", "button_play", "TRY IT", kBottom, {300, 110}, {340, 160},
                  J::array({Bind(path, "vehiclepop.Try"), Bind(gameManager, "GameManager.OKbtn")})));
    pop.Add(J{{"type", "Animator"}, {"controller", "PopUp"}});
    // The level prizes' vehicles, in the order of their pictures (the gameplay controller's prize
    // table names a picture by this order).
    J pictures = J::array();
    for (int vehicle : {10, 14, 17, 23, 28, 32})
        pictures.push_back(CarPicture(vehicle));
    pop.Add(J{{"type", "vehiclepop"},
              {"CarObj", path + "/CarObj"},
              {"Starts", path + "/Starts"},
              {"vehiclesprit", pictures},
              {"mainimage", path + "/Prize"}});
}

} // namespace levelgen::offers
