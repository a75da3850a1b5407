// Level set-up: what GameManager does when the gameplay scene wakes, and the vehicle hand-over.
#include "gameplay/GameManager.h"

#include "gameplay/GameplayObjects.h"
#include "gameplay/VehicleCameraTable.h"

#include "ads/AdsManager.h"
#include "ads/Data_Quarro.h"
#include "camera/CameraFollow.h"
#include "engine/app/Application.h"
#include "engine/content/ContentError.h"
#include "engine/content/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/Guarded.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/media/AudioListener.h"
#include "engine/media/AudioSource.h"
#include "engine/media/Camera.h"
#include "engine/media/RenderSettings.h"
#include "engine/ui/Text.h"
#include "physics/Rigidbody.h"
#include "physics/VehicleController.h"
#include "services/AnalyticsNames.h"
#include "services/GameAnalytics.h"
#include "services/firebasecall.h"
#include "state/GameTypes.h"
#include "state/GlobalConstant.h"
#include "state/StoredKeys.h"
#include "track/VehicleStandardInput.h"

#include <stdexcept>

namespace gameplay {

using engine::At;
using namespace gameplay;
using G = state::GlobalConstant;

namespace {

// Suffix of the critical error event sent when a stored choice lies outside the lists.
constexpr const char* kStoredChoiceSuffix = " error due to stored choice outside the lists";

// A stored index outside 0..size-1 (a damaged or edited store) plays index 0 instead of reading
// past a list; the fault is reported like any failed guarded step.
int Checked(int value, std::size_t size, const char* key) {
    // With a list of 3, a stored 2 is returned as it is, while 3 or -1 is reported and becomes 0.
    // An empty list also yields 0, so the result is a valid index only when the list has entries.
    if (value >= 0 && static_cast<std::size_t>(value) < size) return value;
    // The size is made signed before 1 is subtracted, so an empty list reads as 0..-1 instead of
    // wrapping to a huge number.
    engine::ReportGuardedError(std::out_of_range(std::string("stored \"") + key + "\" " +
                                                 std::to_string(value) + " is outside 0.." +
                                                 std::to_string(static_cast<long long>(size) - 1)),
                               kStoredChoiceSuffix);
    return 0;
}

} // namespace

void GameManager::Awake() {
    // Content errors from any set-up step end up here and send the player back to the menu. Other
    // exception types pass through.
    try {
        SetUp();
    } catch (const engine::ContentError& e) {
        AbandonRun(e);
    }
}

// Records the failure and requests the menu scene, but does not stop the caller, which has to
// return by itself as OnVehicle does.
void GameManager::AbandonRun(const std::exception& error) {
    engine::log::Error("the level run cannot go on: ", error.what());
    engine::Application::FailRun(std::string("This level cannot be played: ") + error.what());
    engine::Engine::Current().scenes().LoadScene("menu");
}

void GameManager::SetUp() {
    // 1-2: the screen, and the game-wide flags a level run starts from.
    ads::Data_Quarro::SendScreenName("GamePlay");
    // These flags are global and outlive the scene, so a value left by the previous level would
    // leak into this one. They are cleared before SetUpGameType, which sets some of them again,
    // such as TPC.
    G::BoosterPressing = G::Cutsceneskipbtn = G::stuntcam = G::videoLoaded = G::CamerSetting = false;
    G::Skipbnt = G::OpenModeSelection = G::RaceWining = G::Stoptimer = G::Videoplay = false;
    G::Textbool = G::TPC = G::drift = G::BigStunt = G::m_RaceStart = false;
    G::levelchance = 0;
    G::parkingchance = 2;
    G::UnlockvehicleNO = 0;
    G::GameplayScreen = true;
    win = gameover = Follow = false;
    CollectCheckPoint = 0;
    // Other code can reach this run from here on, even if a later step fails. OnDestroy withdraws
    // both references.
    instance = this;
    Publish(this);
    BeginRunAccounting();

    // 3-5: sound, steering controls, screen marker, game speed.
    ApplySoundSetting();
    // A stored 0 shows controls 0, 1 and 4 and hides 2 and 3; any other value does the reverse.
    const bool buttons = state::Get(state::keys::carcontrol) == 0;
    for (int i : {0, 1, 4})
        Show(At(carcontrols, i, "GameManager.carcontrols"), buttons);
    for (int i : {2, 3})
        Show(At(carcontrols, i, "GameManager.carcontrols"), !buttons);
    state::Set(state::keys::Sceneno, 2);
    // Pause leaves the time scale at 0, and a level entered from a paused one would otherwise
    // start frozen.
    engine::Time::SetTimeScale(1);

    // 6: the choices left by the menu.
    const int type = G::modeno;
    currentMode = state::Get(state::keys::Mode);
    // Sub-modes that FindSubMode knows are accepted as they are, so the range check applies just
    // to the rest.
    if (!state::FindSubMode(currentMode))
        currentMode = Checked(currentMode, static_cast<std::size_t>(state::kSubModeCount), "Mode");
    currentVehicle = state::Get(state::keys::CurrentVehicle);
    // The monster truck skips the check because its stored choice is replaced by a fixed vehicle
    // further down.
    if (type != state::kMonsterTruck)
        currentVehicle = Checked(currentVehicle, vehicles.size(), "CurrentVehicle");
    isMultiplayerMode = type == state::kRace;

    // 7-8: random music and sky, the gift button.
    tempmusic = engine::Random::RangeInclusive(0, 6);
    SkyNo = engine::Random::RangeInclusive(0, 3);
    // Draws 0 and 3 pass the test, swap the lights and use their own sky; draws 1 and 2 both fall
    // back to sky 0. EnvironmentBySubMode may replace this choice later.
    if (SkyNo % 3 == 0) {
        Show(At(Light, 0, "GameManager.Light"), false);
        Show(At(Light, 1, "GameManager.Light"), true);
        SetSky(SkyNo);
    } else {
        SetSky(0);
    }
    Show(Giftpack, true);

    // 9-11: the cut-scene cycle, the monster truck, the camera for the vehicle.
    const bool cutsceneType = HasCutscenes(type);
    if (cutsceneType) {
        // The counter goes 1, 2, 3 and then back to 1 over successive levels. The wrap also sets
        // Cutsceneskip, which stays set here, so the skip button remains available in later runs.
        if (G::CutSceneCounter >= 3) {
            G::CutSceneCounter = 1;
            G::Cutsceneskip = true;
        } else {
            ++G::CutSceneCounter;
        }
    }
    // Assigned before the camera lookup and before CreateVehicle, since both depend on the final
    // vehicle index.
    if (type == state::kMonsterTruck) currentVehicle = 35;
    camera::CameraFollow& follow = FollowCamera(*this);
    const VehicleCamera cam = VehicleCameraFor(currentVehicle);
    // These base values must be in place before SetUpGameType, because parking raises the height
    // relative to them.
    follow.smoothFollowSettings.height = cam.height;
    follow.smoothFollowSettings.distance = cam.distance;
    // Comes after the counter has advanced, so a vehicle marked this way moves from 3 straight
    // back to 1 and never plays with the third value.
    if (cam.resetsThirdCutscene && G::CutSceneCounter == 3) G::CutSceneCounter = 1;

    // 12: the level of this game type.
    SetUpGameType(type);

    // 13-16: cut-scene skip, the aiming camera in free roaming, the label, a skipped level.
    if (cutsceneType && G::Cutsceneskip && currentLevel >= 3) Show(Skipbtncutscene, true);
    if (type == state::kFreeDrive || type == state::kGtaMegaRamp) Invoke(&GameManager::NosActive, 3.0f);
    // The label counts from one: currentLevel 0 reads as "Current LVL: 1".
    CurrentLeveltxt->text = type == state::kFreeDrive ? "Free Mode"
                            : type == state::kGtaMegaRamp
                                ? "Heros Mode"
                                : "Current LVL: " + std::to_string(currentLevel + 1);
    // The request is used once and then cleared, so the next level does not record a skip again.
    if (G::SkipLevelbtn) {
        state::Set(state::keys::ModeLevelsUnlocked(currentMode), currentLevel);
        G::SkipLevelbtn = false;
    }

    // 17: the vehicle. Types with a cut scene mount it there; the monster truck is placed and
    // handed over at once like the free-roaming types (set-up otherwise left it unplaced).
    if (!cutsceneType) {
        // OnVehicle creates the vehicle itself for these types. Falling through to CreateVehicle
        // below would put a second one in the scene.
        OnVehicle();
        return;
    }
    // The vehicle has to exist before it can be mounted. OnVehicle later finds it in vehicleObj
    // and does not create another.
    CreateVehicle();
    MountOnCutscene();
}

// Cases that load from a level list fix currentLevel first, because time, reward, finish spot and
// level content are all indexed by it. Moving those reads ahead of EnvironmentBySubMode or
// ReadLevel would use the old level.
void GameManager::SetUpGameType(int type) {
    switch (type) {
    case state::kFreeDrive: {
        Show(adtext, false);
        MusicStart();
        Show(startPointObj, false);
        // The comparison is strict: a reading of exactly 3072 gets quality 1 and the 600 view
        // distance, and anything higher gets quality 2 and 750.
        const bool bigMemory = engine::Application::systemMemorySize() > 3072;
        const int quality = bigMemory ? 2 : 1;
        state::Set(state::keys::QualityLevel, quality);
        engine::QualitySettings::SetQualityLevel(quality);
        DrivingCamera(*this).farClipPlane = bigMemory ? 750.0f : 600.0f;
        // The clock counts up from this value in free roaming, and elapsedSeconds subtracts it to
        // get the time played.
        totalTime = 1;
        engine::Instantiate(engine::Resources::Load(freeMode), &FreeModeParent.get());
        // PlaceVehicle has no case of its own for free drive, so its default branch uses this
        // number to pick child 60 of vehiclePos, just past the career range of 0 to 59.
        currentLevel = 60;
        nosbtn->transform().SetLocalScale({1, 1, 1});
        FollowCamera(*this).smoothFollowSettings.heightDamping = 5;
        FollowCamera(*this).smoothFollowSettings.rotationDamping = 3;
        Show(startPointObj, false);
        Show(MagaRampstartPointObj, false);
        break;
    }
    case state::kRace:
        MusicStart();
        Show(At(MultiplayerObj, 1, "GameManager.MultiplayerObj"), true);
        Show(At(MultiplayerObj, 3, "GameManager.MultiplayerObj"), true);
        // The limit is the size of the list that CreateLevel indexes below, so an accepted stored
        // level also exists in that list.
        EnvironmentBySubMode(state::FirstEnvironmentSubMode(type), MultiPlayerLevels.size());
        totalTime = 100;
        levelreward = At(levelsreward, currentLevel, "GameManager.levelsreward");
        CreateFinish(4, MultiplayerendPointPositions);
        CreateLevel(MultiPlayerLevels, &LevelParent.get());
        break;
    case state::kMegaRamp:
        MusicStart();
        Show(startPointObj, false);
        Show(MagaRampstartPointObj, true);
        EnvironmentBySubMode(state::FirstEnvironmentSubMode(type), MagaRampLevels.size());
        // Level index 9 gets 100 extra: a listed time of 80 becomes 180 there and stays 80
        // elsewhere.
        totalTime =
            At(leveltime, currentLevel, "GameManager.leveltime") + (currentLevel == 9 ? 100.0f : 0.0f);
        levelreward = At(levelsreward, currentLevel, "GameManager.levelsreward");
        if (currentLevel >= 0 && currentLevel <= 19)
            CreateFinish(MegaRampFinishStyle(currentLevel), MagaRampEndPointPositions);
        CreateLevel(MagaRampLevels, &LevelParent.get());
        break;
    case state::kGtStunt:
        MusicStart();
        Show(startPointObj, false);
        Show(GtStuntstartPointObj, true);
        EnvironmentBySubMode(state::FirstEnvironmentSubMode(type), GtStuntLevels.size());
        // Indices 0 to 10 get 100 extra, so a listed 60 becomes 160 at index 10 and stays 60 at
        // index 11.
        totalTime =
            At(leveltime, currentLevel, "GameManager.leveltime") + (currentLevel <= 10 ? 100.0f : 0.0f);
        levelreward = At(levelsreward, currentLevel, "GameManager.levelsreward");
        if (currentLevel >= 0 && currentLevel <= 9)
            CreateFinish(GtStuntFinishStyle(currentLevel), GtStuntEndPointPositions);
        // Created without a parent, unlike the other lists, so levelRoute depends on ActiveLevel
        // to find this level's route.
        CreateLevel(GtStuntLevels, nullptr);
        break;
    case state::kParking:
        Show(adtext, false);
        MusicStart();
        Show(startPointObj, false);
        Show(ParkingEnvironment, true);
        for (int i : {0, 1, 3})
            Show(At(Controls, i, "GameManager.Controls"), true);
        Show(At(Controls, 2, "GameManager.Controls"), false);
        // Parking has no environment per sub-mode, so the stored level is read directly and the
        // sky is fixed.
        currentLevel = ReadLevel(ParkingLevels.size());
        SetSky(1);
        totalTime = At(leveltime, currentLevel, "GameManager.leveltime");
        levelreward = At(levelsreward, currentLevel, "GameManager.levelsreward");
        // Adds to the height chosen for the vehicle, so running this case twice would lift the
        // camera twice.
        FollowCamera(*this).smoothFollowSettings.height += 1;
        FollowCamera(*this).smoothFollowSettings.viewHeightRatio = 0.4f;
        CreateLevel(ParkingLevels, &LevelParent.get());
        break;
    case state::kGtaMegaRamp:
        Show(adtext, false);
        MusicStart();
        Show(startPointObj, false);
        Show(MotionBlur, false);
        G::SuperheroCharters = 0;
        G::Endingpointcount = 0;
        // Overrides the reset in SetUp. Resume reads it to bring back the joystick instead of the
        // driving HUD.
        G::TPC = true;
        G::workingcheck = false;
        Show(CrazyModeView, true);
        // Serves for the sky and lights here, as currentLevel is set to 0 just below whatever the
        // call reads.
        EnvironmentBySubMode(state::FirstEnvironmentSubMode(type), 1);
        // Selects the child of vehiclePosGta on which PlaceVehicle later puts the vehicle.
        newmodepos = 1;
        totalTime = 1;
        currentLevel = 0;
        engine::Instantiate(engine::Resources::Load(GtaMagaRamp), &LevelParent.get());
        break;
    case state::kMonsterTruck:
        Show(adtext, false);
        MusicStart();
        Show(At(MultiplayerObj, 0, "GameManager.MultiplayerObj"), false);
        Show(startPointObj, false);
        // The monster truck shares the parking levels, so both the limit and the content come from
        // that list, with its own starting spots in MTvehiclePos.
        EnvironmentBySubMode(state::FirstEnvironmentSubMode(type), ParkingLevels.size());
        totalTime = At(leveltime, currentLevel, "GameManager.leveltime");
        levelreward = At(levelsreward, currentLevel, "GameManager.levelsreward");
        CreateLevel(ParkingLevels, &LevelParent.get());
        break;
    default: { // career
        MusicStart();
        Show(At(MultiplayerObj, 0, "GameManager.MultiplayerObj"), false);
        Show(startPointObj, true);
        // kCareer is passed instead of type because this branch also takes types without a case,
        // and the career levels need the career sub-mode base.
        EnvironmentBySubMode(state::FirstEnvironmentSubMode(state::kCareer), levels.size());
        totalTime = At(leveltime, currentLevel, "GameManager.leveltime");
        levelreward = At(levelsreward, currentLevel, "GameManager.levelsreward");
        // Start markers are matched to levels by child order, so reordering the children in the
        // scene moves the starts.
        const engine::Transform& start = startPointPositions->GetChild(currentLevel);
        startPointObj->SetPositionAndRotation(start.position(), start.rotation());
        if (currentLevel >= 0 && currentLevel <= 59)
            CreateFinish(CareerFinishStyle(currentLevel), endPointPositions);
        CreateLevel(levels, &LevelParent.get());
        break;
    }
    }
}

int GameManager::ReadLevel(std::size_t listSize) {
    return Checked(state::Get(state::keys::LevelNo), listSize, "LevelNo");
}

// The type's four environments from its first sub-mode: sky 0, 1, 2 or night. Any other
// sub-mode keeps level 0 and the random sky.
void GameManager::EnvironmentBySubMode(int first, std::size_t listSize) {
    // If first is 10, mode 12 gives environment 2 and sky 2, mode 13 gives 3 with the lights
    // swapped, and mode 14 gives 4 and changes nothing.
    const int environment = currentMode - first;
    if (environment < 0 || environment > 3) return;
    currentLevel = ReadLevel(listSize);
    if (environment == 3) {
        Show(At(Light, 0, "GameManager.Light"), false);
        Show(At(Light, 1, "GameManager.Light"), true);
    }
    SetSky(environment);
}

void GameManager::SetSky(int index) {
    engine::RenderSettings::SetSkybox(At(skyboxes, index, "GameManager.skyboxes"));
}

void GameManager::MusicStart() {
    // Radiobtn plays the track named by soundcount and moves it on, so a draw of 3 plays track 3
    // and leaves 4 for the next press.
    soundcount = tempmusic;
    Radiobtn();
}

void GameManager::CreateLevel(const std::vector<std::string>& list, engine::Transform* parent) {
    // ActiveLevel is kept for later lookups such as levelRoute. currentLevel must be final before
    // this call.
    ActiveLevel = &engine::Instantiate(
        engine::Resources::Load(At(list, currentLevel, "GameManager level list")), parent);
}

void GameManager::CreateFinish(int style, const Place& spots) {
    // The finish is matched to the level by child index, while style separately picks which ending
    // object stands there.
    const engine::Transform& spot = spots->GetChild(currentLevel);
    engine::Instantiate(engine::Resources::Load(At(endingPoint, style, "GameManager.endingPoint")),
                        spot.position(), spot.rotation(), nullptr);
}

void GameManager::CreateVehicle() {
    // vehicleObj refers to the newest vehicle and an earlier one is not removed here, so each run
    // should come through here once.
    vehicleObj = &engine::Instantiate(
        engine::Resources::Load(At(vehicles, currentVehicle, "GameManager.vehicles")), &VehicleParent.get());
}

void GameManager::ApplySoundSetting() {
    engine::AudioListener::SetVolume(state::Get(state::keys::Sound) == 1 ? 0.5f : 0.0f);
}

void GameManager::OnEnable() {
    onetime = false;
    if (ads::AdsManager* ads = ads::AdsManager::Insatance.getOrNull()) ads->HideMREC();
    // The large ad that Pause may have shown is hidden at once, while the banners wait half a
    // second through BannerWait.
    Invoke(&GameManager::BannerWait, 0.5f);
}

void GameManager::BannerWait() {
    if (ads::AdsManager* ads = ads::AdsManager::Insatance.getOrNull()) ads->ShowBanners();
}

void GameManager::Start() {
    // Relies on SetUp having settled currentLevel. No event is sent when the type and level yield
    // no name.
    if (auto name = services::analytics_names::LevelStart(G::modeno, currentLevel))
        services::firebasecall::Event(*name);
}

void GameManager::OnDestroy() {
    EndRunAccounting();
    // The tests keep a manager that is going away from wiping the references of another one that
    // has already taken its place.
    if (instance == this) instance = nullptr;
    if (camera::LevelRunHost::current() == this) Publish(nullptr);
}

// Puts the vehicle under the player's control, either straight from SetUp or later as a named
// operation when a cut scene has run. Placement comes before the hand-over, so the camera and
// input receive a vehicle already at its start.
void GameManager::OnVehicle() {
    const int type = G::modeno;
    Show(Fadeimagenew, false);
    if (!HasCutscenes(type)) {
        // Caught here because a call by name does not pass through the handler in Awake. The
        // return is needed, since no vehicle exists for the steps below.
        try {
            CreateVehicle();
        } catch (const engine::ContentError& e) {
            AbandonRun(e);
            return;
        }
    }
    PlaceVehicle();

    ads::Data_Quarro::SendLevelStartEvent(currentLevel, G::ModeName, currentMode);
    services::GameAnalytics::NewProgressionEvent(
        platform::ProgressionStatus::Start,
        services::analytics_names::ProgressionStart(currentMode, currentLevel));

    engine::GameObject& vehicle = vehicleObj.get();
    physics::Rigidbody& body = *RequireComponent<physics::Rigidbody>(vehicle, "the player's vehicle");
    body.angularDrag = 1;
    body.drag = 0;
    playerRig = &body;
    // Child order is part of the vehicle's layout: child 0 is hidden when driving begins, and
    // HandOverToPlayer uses child 1 as the camera pivot.
    Show(&vehicle.transform().GetChild(0).gameObject(), false);
    HandOverToPlayer();
}

// Where the vehicle starts, by game type. It starts there at rest: a vehicle launched by its cut
// scene would otherwise carry that speed into the level and leave the road at once.
void GameManager::PlaceOnGtStuntStart(engine::Transform& vehicle) const {
    const engine::Transform& spot = vehiclePos->GetChild(0);
    engine::Vec3 p = spot.position();
    // The spot supplies x, z and the rotation, while the height comes from the constant whatever
    // the spot's own y is.
    p.y = kGtStuntStartHeight;
    vehicle.SetPositionAndRotation(p, spot.rotation());
}

void GameManager::PlaceVehicle() {
    engine::Transform& vehicle = vehicleObj->transform();
    if (physics::Rigidbody* body = vehicleBody()) {
        body->SetVelocity({0, 0, 0});
        body->SetAngularVelocity({0, 0, 0});
    }
    auto at = [&](const engine::Transform& spot) {
        vehicle.SetPositionAndRotation(spot.position(), spot.rotation());
    };
    switch (G::modeno) {
    case state::kRace: {
        const engine::Transform& spot = At(MultiplayerObj, 2, "GameManager.MultiplayerObj")->transform();
        // The vehicle starts 2 units under the marker: a marker at height 5 places it at 3.
        vehicle.SetPositionAndRotation(spot.position() - engine::Vec3(0, 2, 0), spot.rotation());
        break;
    }
    case state::kMegaRamp:
        // Every mega ramp level starts at this one point, turned half round about the vertical
        // axis, so currentLevel plays no part.
        vehicle.SetPositionAndRotation(kMegaRampStart, engine::EulerToQuat({0, 180, 0}));
        break;
    case state::kGtStunt:
        PlaceOnGtStuntStart(vehicle);
        break;
    case state::kParking:
        at(ParkingvehiclePos->GetChild(currentLevel));
        break;
    case state::kGtaMegaRamp:
        at(vehiclePosGta->GetChild(newmodepos));
        // A kinematic body is not moved by forces or gravity, so the vehicle stays where it was
        // put until this is switched off.
        RequireComponent<physics::Rigidbody>(vehicleObj.get(), "the player's vehicle")->isKinematic = true;
        break;
    case state::kMonsterTruck:
        at(MTvehiclePos->GetChild(currentLevel));
        break;
    default:
        // Covers career and free drive, the latter through its level number of 60.
        at(vehiclePos->GetChild(currentLevel));
        break;
    }
}

// Camera, input and the effect camera take the vehicle.
void GameManager::HandOverToPlayer() {
    engine::GameObject& vehicle = vehicleObj.get();
    engine::Transform& pivot = vehicle.transform().GetChild(1);
    camera::CameraFollow& follow = FollowCamera(*this);
    follow.target = &pivot;
    follow.targetFixedPosition = &pivot;
    // playerDriving compares this target with the vehicle's controller, so it reports false until
    // this assignment is made.
    vsi->target = RequireComponent<physics::VehicleController>(vehicle, "the player's vehicle");
    RequireComponent<engine::Camera>(MotionBlur.get(), "GameManager.MotionBlur")->depth = 0;
    // Clears steering left over from before the hand-over, so the vehicle does not start with a
    // turn.
    vsi->steer = 0;
    vsi->IsNitroup();
}

void GameManager::Radiobtn() {
    // Both groups are stopped first so that the new track does not play over an old one.
    for (auto& s : BgSound)
        s->Stop();
    for (auto& s : RadioSound)
        s->Stop();
    // Tracks 0 to 5 play and move the counter on, and track 6 plays and wraps it to 0. A value
    // outside 0 to 6 just stops the sound and leaves the counter unchanged.
    if (soundcount >= 0 && soundcount <= 5) {
        At(RadioSound, soundcount, "GameManager.RadioSound")->Play();
        ++soundcount;
    } else if (soundcount == 6) {
        At(RadioSound, 6, "GameManager.RadioSound")->Play();
        soundcount = 0;
    }
}

void GameManager::NosActive() {
    // SetUp schedules this for both free-roaming types, but the aiming camera is hidden in free
    // drive alone.
    if (G::modeno == state::kFreeDrive) Show(AimCamera, false);
}

} // namespace gameplay
