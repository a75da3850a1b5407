#include "app/Hooks.h"

#include "app/autopilot/LevelRun.h"
#include "engine/core/Engine.h"
#include "gameplay/GameManager.h"
#include "gameplay/GameplayObjects.h"
#include "gameplay/LevelRoute.h"
#include "physics/VehicleController.h"

#include <algorithm>

namespace app {

namespace {

// The level run of the gameplay screen as the autopilot reads it, over the live controller.
class GameManagerLevelRun final : public LevelRun {
public:
    explicit GameManagerLevelRun(GameManager& gm) : gm_(&gm) {}

    RunPhase phase() const override {
        const GameManager* gm = live();
        if (!gm) return RunPhase::Lost;
        if (gm->win) return RunPhase::Won;
        if (gm->gameover) return RunPhase::Lost;
        return gm->playerDriving() ? RunPhase::Driving : RunPhase::Preparing;
    }

    std::optional<VehicleState> vehicle() const override {
        const GameManager* gm = live();
        if (!gm || !gm->playerDriving()) return std::nullopt;
        const engine::GameObject& vehicle = gm->vehicleObj.get();
        const auto* controller = vehicle.GetComponent<engine::VehicleController>();
        return VehicleState{vehicle.transform().position(), vehicle.transform().forward(),
                            controller ? controller->m_speed : 0.0f};
    }

    // The level's line without its first point, which is where the vehicle starts.
    Route route() const override {
        Route out;
        const GameManager* gm = live();
        const LevelRoute* line = gm ? gm->levelRoute() : nullptr;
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
        const GameManager* gm = live();
        return gm ? gm->elapsedSeconds() : 0.0;
    }

    int coins() const override {
        const GameManager* gm = live();
        return gm ? gm->CollectCoins * gameplay::kCoinsPerRing : 0;
    }

private:
    // The controller this run was made for, while it is still the live one (a scene load ends it).
    const GameManager* live() const {
        const GameManager* current = GameManager::instance.getOrNull();
        return current == gm_ ? current : nullptr;
    }

    const GameManager* gm_;
};

std::unique_ptr<LevelRun> GameplayLevelRun(engine::Engine& /*engine*/) {
    GameManager* gm = GameManager::instance.getOrNull();
    if (!gm) return nullptr;
    return std::make_unique<GameManagerLevelRun>(*gm);
}

} // namespace

GameHooks& Hooks() {
    static GameHooks hooks{GameplayLevelRun};
    return hooks;
}

} // namespace app
