#pragma once

#include "engine/core/TypeInfo.h"

#include <string>
#include <vector>

namespace gameplay {

// The overlay that opens a level run: it starts the race countdown, hands over to the character
// chain's overview, or gets out of the way; its buttons pick the steering scheme and end the
// controls and chain overviews, at once or with a fade.
class selectcontrols final : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::GameObject>>
        controls;                         // 0,1 steering buttons, 2 wheel, 3 scheme image, 4 start lights
    std::vector<std::string> contsprites; // pictures: 0 wheel, 1 buttons
    engine::Ref<engine::GameObject> counter, AimCamera, Camera, Gameplay, Skipsbtn, Skipsbtn1, Skipsbtn2;

    void OnEnable() override;

    void Streeing();
    void Left();
    void TutorialOverview();
    void TutorialOverview1();
    void Skipwait1();
    void SkipOverview();
    void SkipOverview1();
    void Counterstart();
    // Delayed calls.
    void Skipwait();
    void Skip1wait();
    void waited();
    void waited1();
    void waited2();
    void waiteds();
    void waited11();
    void waited22();

    static const engine::TypeInfo<selectcontrols> type;

private:
    void PickScheme(bool wheel);
    void EnableStartLight();
    void Shrink();
    void Hide();
    void StartDriving();   // end of the controls overview
    void StartCharacter(); // end of the chain overview
};

} // namespace gameplay
