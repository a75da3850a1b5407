#include "frontend/SceneSwitch_Quarro.h"

#include "frontend/TestDrive.h"

#include "ads/AdsManager.h"
#include "ads/Data_Quarro.h"
#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/store/SettingsStore.h"
#include "services/GameAnalytics.h"
#include "state/GlobalConstant.h"
#include "state/StoredKeys.h"

namespace frontend {

const engine::TypeInfo<SceneSwitch_Quarro> SceneSwitch_Quarro::type{
    "SceneSwitch_Quarro",
    engine::Fields{{"time", &SceneSwitch_Quarro::time}, {"scene", &SceneSwitch_Quarro::scene}},
    engine::Operations{{"Switch", &SceneSwitch_Quarro::Switch}}};

void SceneSwitch_Quarro::Awake() {
    // Only a store that was read in full proves a first launch by lacking the marker; a store that
    // could not be read or was damaged may hold progress the wipe would destroy.
    if (state::Get(state::keys::FirstTime) != 0) return;
    if (engine::Prefs().intact())
        engine::Prefs().DeleteAll();
    else
        engine::log::Warning("splash: \"FirstTime\" is not set but the saved settings could not be read "
                             "in full, so this start is not taken for a first launch");
}

void SceneSwitch_Quarro::Start() {
    namespace keys = state::keys;
    services::GameAnalytics::Initialize();
    frontend::RestoreUnfinishedTestDrive();
    ads::Data_Quarro::SendScreenName("Splash");
    Invoke(&SceneSwitch_Quarro::Switch, 3.0f);
    state::Set(keys::FirstTime, 1);
    state::GlobalConstant::OpenModeSelection = false;
    state::Set(keys::Tutorial, 1);
    engine::Application::SetTargetFrameRate(60);
}

void SceneSwitch_Quarro::Switch() {
    if (ads::AdsManager::Insatance) ads::AdsManager::Insatance->ShowBanners();
}

} // namespace frontend
