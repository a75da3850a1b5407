#include "app/Hooks.h"

#include "app/autopilot/LevelRun.h"
#include "engine/core/Engine.h"
#include "engine/ui/EventSystem.h"
#include "gameplay/GameManager.h"
#include "gameplay/GameplayObjects.h"
#include "gameplay/LevelRoute.h"
#include "gameplay/selectcontrols.h"
#include "physics/VehicleController.h"
#include "state/GameTypes.h"
#include "state/GlobalConstant.h"
#include "state/Wallet.h"

#include <algorithm>
#include <limits>

namespace app {

namespace {

// The level run of the gameplay screen as the autopilot reads it, over the live controller.
class GameManagerLevelRun final : public LevelRun {
public:
    explicit GameManagerLevelRun(gameplay::GameManager& gm) : gm_(&gm) {}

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

    double elapsedSeconds() const override {
        const gameplay::GameManager* gm = live();
        return gm ? gm->elapsedSeconds() : 0.0;
    }

    int coins() const override {
        const gameplay::GameManager* gm = live();
        return gm ? gm->CollectCoins * state::wallet::kCoinsPerRing : 0;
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

    const gameplay::GameManager* gm_;
    mutable const engine::GameObject* goalFor_ = nullptr; // the vehicle whose boarding point is goal_
    mutable engine::Vec3 goal_{0};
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
