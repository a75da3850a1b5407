#pragma once

#include "engine/core/Routine.h"
#include "engine/core/TypeInfo.h"
#include "track/DrivingHost.h"

#include <string>
#include <vector>

namespace engine {
class AudioSource;
namespace ui {
class Canvas;
class Image;
class Text;
class Button;
} // namespace ui
} // namespace engine
namespace gameplay {

class TimerCountDown;
class LevelRoute;

// The controller of the gameplay screen. It builds the level run when the scene wakes (game
// type, sub-mode, level and vehicle left by the menu), runs the per-frame duties of the run,
// pause and resume, and the cut scenes; every other component of the scene reaches it through
// `instance`. The ending of a run (complete and fail sequences) and leaving the screen build on
// the same fields; the run state and references the track objects share are those of its base,
// track::DrivingHost.
class GameManager final : public engine::Behaviour, public track::DrivingHost {
public:
    template <class T> using Ref = engine::Ref<T>;
    using Object = engine::Ref<engine::GameObject>;
    using Place = engine::Ref<engine::Transform>;
    using Objects = std::vector<Object>;

    static inline Ref<GameManager> instance;

    // --- the level run's choices (runtime)
    int currentMode = 0;
    float totalTime = 0;
    int levelreward = 0;
    int tempmusic = 0, soundcount = 0, SkyNo = 0;
    int newmodepos = 1;
    int coins = 0;

    // --- content lists: vehicles and levels by resource name, times and rewards by level
    std::vector<std::string> vehicles;
    std::vector<std::string> levels, MultiPlayerLevels, MagaRampLevels, GtStuntLevels, ParkingLevels;
    std::string freeMode, GtaMagaRamp;
    std::vector<std::string> endingPoint; // finish styles 0..3, race finish 4
    std::vector<float> leveltime;
    std::vector<int> levelsreward;
    std::vector<int> vehicleindex; // vehicle of each character of the Gta chain

    // --- scene: parents, spots and the objects set-up creates
    Place VehicleParent, LevelParent, FreeModeParent;
    Object ActiveLevel;
    Place startPointObj, MagaRampstartPointObj, GtStuntstartPointObj;
    Place startPointPositions, endPointPositions, MultiplayerendPointPositions, MagaRampEndPointPositions,
        GtStuntEndPointPositions;
    Place vehiclePosGta, MTvehiclePos;

    // --- cameras
    Object AimCamera;

    // --- environment and sound
    Objects Light;
    std::vector<Ref<engine::AudioSource>> BgSound, RadioSound;
    Ref<engine::AudioSource> coinsSource;

    // --- HUD and panels
    Objects carcontrols, Controls;
    Ref<engine::ui::Text> CurrentLeveltxt, coinsText;
    Object adtext, ParkingEnvironment, CrazyModeView, Skipbtncutscene, Fadeimagenew;
    Object joystickpos, NewFade, missionFailPanel;
    Object timerobj, TutorialOverview, Controlspanle, LoadingPanel, adscaller, AdsLoadingPanel;
    Object MulitplayerNewEndingP, GtCarModel;

    // --- the end of a run: complete and fail panels, count-ups
    Object missionCompletePanel, RewardedPanel, RaceCompletePanel, UnlockVehiclePop, unlockbtn;
    Object Rateuspanel, promoimage, promoimage1;
    Objects button;
    Ref<engine::ui::Text> rewardtex, coinscollectreward, totallevelsreward, totallevelsreward1,
        AfterRewardText;
    Ref<engine::ui::Text> levelfailcoin, levelfailtotalcoin;
    Ref<engine::ui::Canvas> canvas;
    int numOfiteration = 10;
    float rate = 0.05f;
    int tempMoney = 0, leveltotlarewards = 0, doublereward = 0, newrewared = 0, conut = 0, reminder = 0,
        money = 0;
    int levelsUnlocked = 0, startTime = 0, startcoins = 0, levelEarning = 0, rateuscounter = 0;

    // --- free-drive vehicle offer
    Object NextVehicle, tempobj1;
    Objects threecars;
    int temp = 0;

    // --- the loading panel's cross-promotion button: the promoted game and its store page
    std::string crossPromoTitle, crossPromoLink;

    // --- cut scenes (entry k-1 for cut scene k)
    Objects Cutscene, MegaCutscene, GtstuntCutscene;
    std::vector<Place> Cutscenepos, MegaCutscenepos, GtstuntCutscenepos;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Set-up and the vehicle hand-over.
    void OnVehicle() override;
    void Radiobtn();
    void NosActive();
    void BannerWait();
    // Pause and resume; AmiFunctionbtn ends the start-light skip's driving-camera window.
    void Pause() override;
    void Resume() override;
    void AmiFunctionbtn();
    // Cut scenes and the start-of-run aiming camera.
    void Endcutscene();
    void Endcutscene1();
    void Endcutscene2();
    void Endingcut();
    void CutsceneSkip();
    void followtime();
    void followtime1();
    void TurroeialSkipFnt();
    void TurroeialSkipFntD();
    void waitTurroeialSkip();
    // The won run: finish view, completion with its count-up, payment, unlock, prizes,
    // achievements and rating prompt; the double-reward and coin offers.
    void MissionComplete() override;
    void done();
    void newcam();
    void newcam1();
    void DoubleReward();
    void DoubleRewardDone();
    void UserReward();
    void Counter();
    void OnThanks();
    void BuyCoinPack1();
    void RewardUser();
    void btndelay();
    void OKbtn();
    void delayrateus();
    void rateus();
    void rateusno();
    void rateuslater();
    void CalculateGameTime();
    // The lost run: the loss sequence, the revive, the level skip and the reset buttons.
    void MissionFail() override;
    void blasteffect();
    void ResetGame();
    void WaitResetGame();
    void reset();
    void resetbtn();
    void WaitInterReset();
    void InterReset();
    void ResetVehicle() override;
    void SkipLevelFailAd();
    void SkipLevelFailAdDone();
    void waitSkipLevelFail();
    // Play-time and earnings accounting of this run and the reward handlers of its offers: set-up
    // begins them, the controller's destruction ends them.
    void BeginRunAccounting();
    void EndRunAccounting();
    // Leaving the screen: next level, home, garage, restart, the race panel's button; the gift
    // panel's decline and the loading panel's cross-promotion.
    void Next();
    void Home();
    void Homep();
    void Gargrbnt();
    void Restart();
    void Restartp();
    void Mp_NextScene();
    void Nothanks1();
    void AD1();
    // The free-drive vehicle offer: the advert, its reward, the swap and the display cars.
    void watchvideoadtonewcar() override;
    void watchvideoadtonewcardone();
    void NewCarCall();
    void Nextvehiclewait();
    // The mega-ramp character chain: the next character, an ending point, the end of the chain
    // and the interstitials between characters.
    void Newplayer() override;
    void Newplayer1() override;
    void Result() override;
    void AdsCalling();
    void AdsShow();
    void AdsShow1();

    // track::DrivingHost: the level timer's bonus seconds, and the controller as a component.
    void AddLevelTime(float seconds) override;
    engine::Component& component() override { return *this; }

    // Helpers for the components of the screen.
    TimerCountDown* timer() const;
    // The route of the level in play (the created level object's, or the free-roaming map's).
    const LevelRoute* levelRoute() const;
    // The vehicle is the player's: handed to camera and input, and the driving HUD is up (in a
    // race, the race has started).
    bool playerDriving() const;
    // Seconds the level timer has run (counting down or up); 0 before it starts.
    double elapsedSeconds() const;
    // The camera on the first child of the main camera rig (the driving camera).
    void SetDrivingCameraEnabled(bool enabled);

    static const engine::TypeInfo<GameManager> type;

private:
    void SetUp();
    // A level, vehicle or prefab file that was refused ends the run (message, back to the menu).
    void AbandonRun(const std::exception& error);
    void SetUpGameType(int gameType);
    int ReadLevel(std::size_t listSize);
    void EnvironmentBySubMode(int first, std::size_t listSize);
    void SetSky(int index);
    void MusicStart();
    void CreateLevel(const std::vector<std::string>& list, engine::Transform* parent);
    void CreateFinish(int style, const Place& spots);
    void CreateVehicle();
    void PlaceVehicle();
    // The GT-stunt start: the spot's place at the fixed start height, facing as the spot does.
    void PlaceOnGtStuntStart(engine::Transform& vehicle) const;
    void MountOnCutscene();
    void HandOverToPlayer();
    void ReleaseVehicleFromCutscene();
    bool CutsceneSkipped() const;
    const Objects* CutsceneList() const;
    void ApplySoundSetting();
    // The end of a run (GameManagerComplete.cpp, GameManagerFail.cpp).
    engine::Routine CompleteSequence();
    engine::Routine LevelCountUp(int amount);
    engine::Routine AdvertCountUp();
    engine::Routine LossSequence();
    void UnlockNextLevel();
    void AwardVehiclePrize();
    void PlaceAtSavePoint(float lift);
    void PlaceAtLevelStart(bool parkingSpots);
    void ReleaseVehicle(const char* suffix);
    void CloseRatePrompt();
    // Leaving the screen (GameManagerLeave.cpp) and the chain (GameManagerChain.cpp).
    void HideCompletePanel();
    void LoadThroughLoadingPanel(const char* scene);
    void NextCharacterVehicle();
    void TakeVehicle(engine::GameObject& vehicle);

    int shownCoins_ = -1;
    double raceStartedAt_ = -1; // game time the race started (races have no level timer)
    // Offers of this run that pay at most once, whatever is pressed twice or reported late.
    bool rewardOffered_ = false, doubleRewardPaid_ = false, lossShown_ = false, skipPaid_ = false;
    // A free-drive vehicle advert was asked for and its swap has not happened yet.
    bool carOfferPending_ = false;
};

} // namespace gameplay
