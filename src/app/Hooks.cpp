#include "app/Hooks.h"

#include "app/autopilot/LevelRun.h"
#include "app/autopilot/TagRecorder.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/ui/EventSystem.h"
#include "gameplay/GameManager.h"
#include "gameplay/GameplayObjects.h"
#include "gameplay/LevelRoute.h"
#include "gameplay/selectcontrols.h"
#include "gameplay/TimerCountDown.h"
#include "physics/VehicleController.h"
#include "state/GameTypes.h"
#include "state/GlobalConstant.h"
#include "state/Wallet.h"

#include <algorithm>
#include <limits>
#include <unordered_map>
#include <utility>
#include <vector>

namespace app {

namespace {

// The level run of the gameplay screen as the autopilot reads it, over the live controller.
class GameManagerLevelRun final : public LevelRun {
public:
    explicit GameManagerLevelRun(gameplay::GameManager& gm) : gm_(&gm), timeLimit_(gm.totalTime) {
        // What the level holds as it starts: its rings, and every tagged object's tag.
        for (const gameplay::GameManager::Place& parent : {gm.LevelParent, gm.FreeModeParent})
            if (engine::Transform* p = parent.getOrNull()) Note(p->gameObject());
        if (engine::GameObject* level = gm.ActiveLevel.getOrNull()) Note(*level);
        const int type = state::GlobalConstant::modeno;
        if (type == state::kRace || type == state::kFreeDrive || type == state::kGtaMegaRamp) timeLimit_ = 0;
    }

    RunPhase phase() const override {
        const gameplay::GameManager* gm = live();
        if (!gm) return RunPhase::Lost;
        if (gm->win) return RunPhase::Won;
        if (gm->gameover) return RunPhase::Lost;
        if (gm->playerDriving()) return RunPhase::Driving;
        return OnFoot(*gm) ? RunPhase::OnFoot : RunPhase::Preparing;
    }

    // The walker heads for the boarding point nearest to the vehicle waiting for it.
    std::optional<WalkerState> walker() const override {
        const gameplay::GameManager* gm = live();
        if (!gm || !OnFoot(*gm)) return std::nullopt;
        const engine::Transform& figure = gm->CharacterController->transform();
        const engine::GameObject* camera = gm->CharacterCamer.getOrNull();
        WalkerState state;
        state.position = figure.position();
        state.viewYaw = camera && camera->activeInHierarchy() ? engine::YawOf(camera->transform().forward())
                                                              : figure.eulerAngles().y;
        state.goal = state.position;
        if (const engine::GameObject* vehicle = gm->vehicleObj.getOrNull()) {
            if (vehicle != goalFor_) {
                goalFor_ = vehicle;
                goal_ = state.position;
                float nearest = std::numeric_limits<float>::max();
                for (const engine::GameObject* point :
                     engine::Engine::Current().FindGameObjectsWithTag("SP")) {
                    const float d =
                        glm::distance(point->transform().position(), vehicle->transform().position());
                    if (d < nearest) {
                        nearest = d;
                        goal_ = point->transform().position();
                    }
                }
            }
            state.goal = goal_;
        }
        return state;
    }

    // The chain's overview waits for its skip button.
    bool PressContinue() override {
        const gameplay::GameManager* gm = live();
        if (!gm || state::GlobalConstant::modeno != state::kGtaMegaRamp) return false;
        const auto* panel = engine::Engine::Current().FindObjectOfType<gameplay::selectcontrols>(true);
        engine::GameObject* skip = panel ? panel->Skipsbtn1.getOrNull() : nullptr;
        return skip && skip->activeInHierarchy() && engine::ui::EventSystem::Click(*skip).empty();
    }

    std::optional<VehicleState> vehicle() const override {
        const gameplay::GameManager* gm = live();
        if (!gm || !gm->playerDriving()) return std::nullopt;
        const engine::GameObject& vehicle = gm->vehicleObj.get();
        const auto* controller = vehicle.GetComponent<physics::VehicleController>();
        return VehicleState{vehicle.transform().position(), vehicle.transform().forward(),
                            controller ? controller->m_speed : 0.0f};
    }

    // The level's line without its first point, which is where the vehicle starts.
    Route route() const override {
        Route out;
        const gameplay::GameManager* gm = live();
        const gameplay::LevelRoute* line = gm ? gm->levelRoute() : nullptr;
        if (!line) return out;
        for (std::size_t i = 1; i < line->points.size(); ++i) {
            Waypoint w;
            w.position = line->points[i];
            if (i < line->widths.size()) w.radius = std::max(2.0f, line->widths[i] / 2.0f);
            if (i < line->speeds.size()) w.speed = line->speeds[i];
            out.push_back(w);
        }
        return out;
    }

    // On a level clock that counts down, a gate's extra time shows as time not spent: the drive
    // is timed from its first frame instead, and the level's time grows by what was added.
    double elapsedSeconds() const override {
        const gameplay::GameManager* gm = live();
        if (!gm) return 0.0;
        if (timeLimit_ > 0 && drivingSince_ >= 0) return engine::Time::time() - drivingSince_;
        return gm->elapsedSeconds();
    }

    int coins() const override {
        const gameplay::GameManager* gm = live();
        return gm ? gm->CollectCoins * state::wallet::kCoinsPerRing : 0;
    }

    double timeLimit() const override {
        const gameplay::GameManager* gm = live();
        const gameplay::TimerCountDown* timer = gm ? gm->timer() : nullptr;
        if (timeLimit_ <= 0 || !timer || drivingSince_ < 0) return timeLimit_;
        return std::max(timeLimit_, elapsedSeconds() + static_cast<double>(timer->totalTime));
    }
    int coinsPlaced() const override { return rings_ * state::wallet::kCoinsPerRing; }
    // What the recorder saw, and what the dispatcher hid as it handled it (a hidden object's
    // contact ends before the recorder hears of it: rings, bays, lasers, ending points).
    std::set<std::string> tagsMet() const override {
        std::set<std::string> met = met_;
        for (const auto& [object, tag] : shown_)
            if (const engine::GameObject* o = object.getOrNull(); o && !o->activeSelf()) met.insert(tag);
        return met;
    }

    void Watch() override {
        if (drivingSince_ < 0) drivingSince_ = engine::Time::time();
        const gameplay::GameManager* gm = live();
        engine::GameObject* vehicle = gm ? gm->vehicleObj.getOrNull() : nullptr;
        if (!vehicle || vehicle->GetComponent<TagRecorder>()) return;
        TagRecorder* recorder = vehicle->AddComponent<TagRecorder>();
        recorder->originalTags = &tags_;
        recorder->met = &met_;
    }

private:
    static bool OnFoot(const gameplay::GameManager& gm) {
        const engine::GameObject* figure = gm.CharacterController.getOrNull();
        return state::GlobalConstant::TPC && figure && figure->activeInHierarchy();
    }

    // The controller this run was made for, while it is still the live one (a scene load ends it).
    const gameplay::GameManager* live() const {
        const gameplay::GameManager* current = gameplay::GameManager::instance.getOrNull();
        return current == gm_ ? current : nullptr;
    }

    // Every tagged object under `object` once, and the rings that are there to collect.
    void Note(engine::GameObject& object) {
        if (!tags_.emplace(&object, object.tag()).second) return;
        if (object.CompareTag("Ring1") && object.activeInHierarchy()) ++rings_;
        if (!object.CompareTag("Untagged") && object.activeInHierarchy()) shown_.emplace_back(&object, object.tag());
        for (engine::Transform* child : object.transform().children())
            Note(child->gameObject());
    }

    const gameplay::GameManager* gm_;
    mutable const engine::GameObject* goalFor_ = nullptr; // the vehicle whose boarding point is goal_
    mutable engine::Vec3 goal_{0};
    double timeLimit_;
    double drivingSince_ = -1;
    int rings_ = 0;
    std::unordered_map<const engine::GameObject*, std::string> tags_;
    std::set<std::string> met_;
    std::vector<std::pair<engine::Ref<engine::GameObject>, std::string>> shown_;
};

std::unique_ptr<LevelRun> GameplayLevelRun(engine::Engine& /*engine*/) {
    gameplay::GameManager* gm = gameplay::GameManager::instance.getOrNull();
    if (!gm) return nullptr;
    return std::make_unique<GameManagerLevelRun>(*gm);
}

} // namespace

GameHooks& Hooks() {
    static GameHooks hooks{GameplayLevelRun};
    return hooks;
}

} // namespace app
