#pragma once

#include "engine/core/TypeInfo.h"

#include <string>
#include <vector>

namespace camera {
class CameraChangePoint;
}
namespace engine {
class ParticleSystem;
}

namespace track {

// The player's vehicle turns what it touches on the track into game effects. Every trigger and
// prop a level puts on the road carries a tag; a contact with one becomes coins, a sky change
// with extra time, a hurdle hit, a parking-life loss, a brake or nitro zone, a stunt-camera
// swing, a knocked-away prop, a respawn from a fall zone or the finish. Most effects are calls
// on the level run's controller, the nitro and the follow camera. A handled trigger is re-tagged
// "Untagged" so that it fires once; nothing fires once the run's end panels are up.
class moneyadd final : public engine::Behaviour {
public:
    // Tags of the level's own volumes, compared against as set in content.
    std::string Ground = "Ground";
    std::string Drag = "Drag";
    std::string Set = "Set";
    std::string FinishLine = "FinishLine";
    std::string Ball = "Ball";
    std::string roof = "roof";
    engine::Ref<engine::ParticleSystem> CoinsParticles; // burst on a ring; optional
    std::vector<engine::Ref<engine::GameObject>> particl;
    std::vector<int> stuntcamer{35, -35}; // camera yaws of the stunt gates, taken in turn
    engine::Ref<engine::GameObject> wistls, Body, wheels1, wheels2;
    bool oncetime = false;
    bool oncetime1 = false; // hurdle latch
    bool hitsound = false;  // bottle-sound latch
    int anglecount = 0;
    engine::Ref<engine::GameObject> temp;                     // the stunt gate last passed
    engine::Ref<camera::CameraChangePoint> CameraChangePoint; // first one in the scene, or none
    engine::Ref<engine::GameObject> tempobj;                  // the parking obstacle being flashed

    void Start() override;
    void OnTriggerEnter(physics::Collider& other) override;
    void OnTriggerStay(physics::Collider& other) override;
    void OnTriggerExit(physics::Collider& other) override;
    void OnCollisionEnter(const physics::Collision& collision) override;

    // Delayed-call targets.
    void BottleSound();
    void PreComplete();
    void Brakewait();
    void Done2();
    void DisableBoost();
    void DisableBoostTime();
    void DisableNitro();
    void DisableImag();
    void Stop1();
    void Rigbody();
    void calling();
    void calling1();
    void ok();
    void disablecam();
    void Ballon();
    void first();
    void first1();
    void first2();
    // Operations for content bindings.
    void wistl();
    void Characterfalse();
    void NitroDisable();
    void disablecam1();
    void Done1();
    void wait();
    void win();

    static const engine::TypeInfo<moneyadd> type;

private:
    void LiteralTag(engine::GameObject& object, const std::string& tag);
    void SkyGate(engine::GameObject& object, int sky);
    void HurdleHit();
    void LoseParkingChance();
    void StuntGate(engine::GameObject& object);
    void KnockPedestrian(engine::GameObject& object);
    void DragPulse(engine::GameObject& object);
    void FallZone();
    void Finish(engine::GameObject& line);
    void ResetCameraHeight();
    void FlashObstacle(const char* material);
    void SetVehicleDrag(float drag);
    void ReleaseNitro();
};

} // namespace track
