#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Value.h"

#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace state {

// Game-wide state that lives for the whole process: what the menu chose, what one screen leaves
// for the next, and flags shared by the objects of a level run. Everything else is reset by the
// scene load that starts each screen.
struct GlobalConstant {
    // Selection and navigation
    static inline int modeno = 0;
    static inline int CurrentMode = 0;
    static inline std::string ModeName;
    static inline int levelmode = 0;
    static inline bool OpenModeSelection = false;
    static inline int Carcounter = 0;
    static inline int SelectVehicle = 0;
    static inline int currentselectvehicle = 0;
    static inline bool GameplayScreen = false;
    static inline bool SkipLevelbtn = false;
    // Left by the gameplay screen for the menu: reopen the level panel of the last sub-mode
    // (nextbtn) or the mode panel (levelscomplete).
    static inline bool nextbtn = false;
    static inline bool levelscomplete = false;

    // Rewarded adverts and advert pacing
    static inline int watchvideo = 0;
    static inline bool videoLoaded = false;
    static inline int revivecount = 0;
    static inline int doublerewaredad = 0;
    static inline int freevehiclead = 0;
    static inline bool AdCountDone = false;
    static inline bool AdCountStart = false;
    static inline bool IsStore = false;

    // Level run state shared with track objects
    static inline bool m_RaceStart = false;
    static inline bool RaceWining = false;
    static inline bool isGameSuccess = false;
    static inline int levelchance = 0;
    static inline int parkingchance = 3;
    static inline int totalsavepoint = 0;
    static inline bool Stoptimer = false;
    static inline bool Videoplay = false;
    static inline bool Skipbnt = false;
    static inline bool TPC = false;
    static inline bool BigStunt = false;
    static inline int ballonno = 0;
    static inline engine::Ref<engine::GameObject> finsihsound;
    static inline int SuperheroCharters = 0;
    static inline int Endingpointcount = 0;
    static inline int ResetCharacter = 0;
    static inline bool workingcheck = false;
    static inline int NewStartingPointNo = 0;

    // Cameras, cut scenes and props
    static inline int CutSceneCounter = 0;
    static inline bool Cutsceneskip = false;
    static inline bool Cutsceneskipbtn = false;
    static inline bool stuntcam = false;
    static inline bool reversestuntcam = false;
    static inline bool wistlecam = false;
    static inline int stuntcamno = 0;
    static inline bool CamerSetting = false;
    static inline bool rampcam = false;
    static inline int WinCam = 0;
    static inline int CarStunt = 0;
    static inline bool Textbool = false;
    static inline bool drift = false;
    static inline bool AirBrake = false;
    static inline bool BoosterPressing = false;

    // Menu, garage and profile
    static inline int UnlockvehicleNO = 0;
    static inline int unlockvehiclesprite = 0;
    static inline bool vehicleadpanle = false;
    static inline int PrivousSelectedCar = 0;
    static inline bool TestDrive = false;
    static inline int TestDriveCar = 0;
    static inline int currentcountry = 0;
    static inline int currentcharacter = 0;
    static inline std::string currentname;

    // Every field by name, for the automation driver and for tests.
    using Slot = std::variant<int*, bool*, float*, std::string*, engine::Ref<engine::GameObject>*>;
    struct Entry {
        const char* name;
        Slot slot;
    };
    static const std::vector<Entry>& Fields();

    // Back to the values a new process starts with.
    static void ResetToInitial();
    // {field: value}; a scene object is reported by its path, or null.
    static engine::Value Dump();
    // Sets one field from a JSON value; throws engine::BadValue naming the field when the name is
    // unknown or the value has the wrong type (scene objects cannot be set this way).
    static void Set(std::string_view field, const engine::Value& value);
};

} // namespace state
