// GameManager's table of fields and operations: what content, button bindings, delayed calls by
// name and the automation driver know of it.
#include "gameplay/GameManager.h"

#include "engine/media/AudioSource.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "physics/Rigidbody.h"
#include "track/VehicleStandardInput.h"

// Fields of the track::DrivingHost base are published as GameManager's own.
#define F(name)                                                                                              \
    { #name, static_cast<decltype(GameManager::name) GameManager::*>(&GameManager::name) }
// Pairs the method's own spelling, as text, with a pointer to it, so the published name cannot
// drift from the code. Renaming a method therefore renames the operation too, and any binding that
// still holds the old text no longer matches. The bare name must identify a single method, because
// an overloaded one would leave the compiler unable to choose which address to take. Unlike F,
// there is no cast, so the pointer keeps the type it has where the method is declared.
#define OP(name)                                                                                             \
    { #name, &GameManager::name }

namespace gameplay {

// Connects names held as text to the members behind them, which lets outside data fill fields and
// start methods without compiling against this class. A new member that has to be reachable by
// name needs an entry here, and removing an entry cuts off its users without a compile error.
// Update's private working values, raceStartedAt_ and shownCoins_, are left out. OnVehicle, Pause
// and Resume are listed, so they can be started by name and must cope with being called outside
// SetUp. The group comments inside are for reading, and the entries form two flat lists.
const engine::TypeInfo<GameManager> GameManager::type{
    "GameManager",
    engine::Fields{
        // run state
        F(currentMode), F(currentLevel), F(currentVehicle), F(totalTime), F(levelreward), F(tempmusic),
        F(soundcount), F(SkyNo), F(newmodepos), F(coins), F(win), F(gameover), F(finish), F(isGameOver),
        F(Follow), F(Savepoint), F(LastPoint), F(onetime), F(isMultiplayerMode), F(CollectCoins),
        F(CollectCheckPoint), F(totalcheckpoint),
        // content lists
        F(vehicles), F(levels), F(MultiPlayerLevels), F(MagaRampLevels), F(GtStuntLevels), F(ParkingLevels),
        F(freeMode), F(GtaMagaRamp), F(endingPoint), F(leveltime), F(levelsreward), F(skyboxes),
        F(vehicleindex),
        // parents, spots, created objects
        F(VehicleParent), F(LevelParent), F(FreeModeParent), F(vehicleObj), F(ActiveLevel), F(startPointObj),
        F(MagaRampstartPointObj), F(GtStuntstartPointObj), F(startPointPositions), F(endPointPositions),
        F(MultiplayerendPointPositions), F(MagaRampEndPointPositions), F(GtStuntEndPointPositions),
        F(vehiclePos), F(vehiclePosGta), F(ParkingvehiclePos), F(MTvehiclePos), F(FinalVehiclePosition),
        F(resetpos), F(previousposition), F(followcheckpoint),
        // cameras and driving
        F(vsi), F(maincam), F(MotionBlur), F(AimCamera), F(Parkingcam), F(CharacterCamer),
        F(CharacterController), F(playerRig),
        // environment and sound
        F(Light), F(BgSound), F(RadioSound), F(coinsSource), F(bottlesounds), F(CarhitSound),
        F(Publichitsound), F(NitroSound), F(CheckPointSound), F(Sounds),
        // HUD and panels
        F(carcontrols), F(Controls), F(MultiplayerObj), F(CurrentLeveltxt), F(coinsText), F(Speedtxt),
        F(adtext), F(nosbtn), F(ParkingEnvironment), F(CrazyModeView), F(Giftpack), F(GiftPanel),
        F(Skipbtncutscene), F(Fadeimagenew), F(gameplayPanel), F(pausePanel), F(joystickpos), F(NewFade),
        F(FadeinImag), F(WatchVideoAdPanel), F(missionFailPanel), F(boosterparticle), F(timerobj),
        F(OnemoreChance), F(SaveText), F(PreComplete), F(CoinsAimation), F(CoinsRewardPanel),
        F(CoinsParticles), F(TutorialOverview), F(Controlspanle), F(LoadingPanel), F(adscaller),
        F(AdsLoadingPanel), F(Newcarwatchvideoad), F(MulitplayerNewEndingP), F(GtCarModel), F(ModeText),
        F(Hearts), F(Nosbar), F(Nosbar1), F(orignal), F(NosButton), F(NosButton1), F(RaceButton),
        F(carsprite), F(Flags),
        // end of a run
        F(missionCompletePanel), F(RewardedPanel), F(RaceCompletePanel), F(UnlockVehiclePop), F(unlockbtn),
        F(Rateuspanel), F(promoimage), F(promoimage1), F(button), F(rewardtex), F(coinscollectreward),
        F(totallevelsreward), F(totallevelsreward1), F(AfterRewardText), F(levelfailcoin),
        F(levelfailtotalcoin), F(canvas), F(numOfiteration), F(rate), F(tempMoney), F(leveltotlarewards),
        F(doublereward), F(newrewared), F(conut), F(reminder), F(money), F(levelsUnlocked), F(startTime),
        F(startcoins), F(levelEarning), F(rateuscounter),
        // free-drive vehicle offer
        F(FreeModeAdVehicle), F(NextVehicle), F(tempobj1), F(tempobj), F(threecars), F(watchvideoCarno),
        F(temp), F(crossPromoTitle), F(crossPromoLink),
        // cut scenes
        F(Cutscene), F(MegaCutscene), F(GtstuntCutscene), F(Cutscenepos), F(MegaCutscenepos),
        F(GtstuntCutscenepos)},
    engine::Operations{OP(OnVehicle), OP(Radiobtn), OP(NosActive), OP(BannerWait), OP(Pause), OP(Resume),
                       OP(AmiFunctionbtn), OP(Endcutscene), OP(Endcutscene1), OP(Endcutscene2), OP(Endingcut),
                       OP(CutsceneSkip), OP(followtime), OP(followtime1), OP(TurroeialSkipFnt),
                       OP(TurroeialSkipFntD), OP(waitTurroeialSkip), OP(MissionComplete), OP(MissionFail),
                       OP(done), OP(newcam), OP(newcam1),
                       // end of a run
                       OP(DoubleReward), OP(DoubleRewardDone), OP(UserReward), OP(Counter), OP(OnThanks),
                       OP(BuyCoinPack1), OP(RewardUser), OP(btndelay), OP(OKbtn), OP(delayrateus), OP(rateus),
                       OP(rateusno), OP(rateuslater), OP(CalculateGameTime), OP(blasteffect), OP(ResetGame),
                       OP(WaitResetGame), OP(reset), OP(resetbtn), OP(WaitInterReset), OP(InterReset),
                       OP(ResetVehicle), OP(SkipLevelFailAd), OP(SkipLevelFailAdDone), OP(waitSkipLevelFail),
                       // leaving the screen, the vehicle offer and the character chain
                       OP(Next), OP(Home), OP(Homep), OP(Gargrbnt), OP(Restart), OP(Restartp),
                       OP(Mp_NextScene), OP(Nothanks1), OP(AD1), OP(watchvideoadtonewcar),
                       OP(watchvideoadtonewcardone), OP(NewCarCall), OP(Nextvehiclewait), OP(Newplayer),
                       OP(Newplayer1), OP(Result), OP(AdsCalling), OP(AdsShow), OP(AdsShow1)}};

#undef F
#undef OP

} // namespace gameplay
