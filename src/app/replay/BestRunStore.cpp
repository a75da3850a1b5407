/*
 * Keeps one recording file per level and a map of finish times, so that a new run can be compared
 * without reading the file again. Offer asks BestTime, which goes to Load only for a level not yet
 * in the map. Load rereads the file at each call and refreshes the map, where an empty time means
 * the level is known to have no best run.
 */
#include "app/replay/BestRunStore.h"

#include "engine/core/Log.h"

#include <string>
#include <system_error>

namespace app::replay {

BestRunStore::BestRunStore(std::filesystem::path folder) : folder_(std::move(folder)) {}

std::filesystem::path BestRunStore::FileOf(const LevelKey& key) const {
    return folder_ / ("type" + std::to_string(key.type) + "-mode" + std::to_string(key.submode) + "-level" +
                      std::to_string(key.level) + ".run");
}

std::optional<Recording> BestRunStore::Load(const LevelKey& key) {
    const std::filesystem::path file = FileOf(key);
    std::error_code missing;
    // With the error code, a failed check counts as no file instead of throwing.
    if (!std::filesystem::exists(file, missing)) {
        times_[key] = std::nullopt;
        return std::nullopt;
    }
    try {
        Recording run = ReadRecording(file);
        // Thrown inside the try, so a readable file with the wrong content is set aside just like
        // an unreadable one.
        if (!run.finishTime) throw ReplayError(file.string() + ": it holds no finish time");
        const auto& p = run.play;
        if (p.type != key.type || p.submode != key.submode || p.level != key.level)
            throw ReplayError(file.string() + ": it is the run of another level");
        times_[key] = run.finishTime;
        return run;
    } catch (const ReplayError& e) {
        std::filesystem::path aside = file;
        aside += ".damaged";
        std::error_code error;
        std::filesystem::rename(file, aside, error);
        engine::log::Warning("best run set aside as ", aside.filename().string(), ": ", e.what());
        times_[key] = std::nullopt;
        return std::nullopt;
    }
}

std::optional<double> BestRunStore::BestTime(const LevelKey& key) {
    if (const auto known = times_.find(key); known != times_.end()) return known->second;
    const std::optional<Recording> run = Load(key);
    return run ? run->finishTime : std::nullopt;
}

bool BestRunStore::Offer(const LevelKey& key, const Recording& run) {
    if (!run.finishTime) return false;
    // A tie keeps the older run: with 42.5 stored, 42.5 is turned down and 42.4 goes on to be
    // written.
    if (const std::optional<double> best = BestTime(key); best && *best <= *run.finishTime) return false;
    try {
        std::error_code error;
        std::filesystem::create_directories(folder_, error);
        WriteRecording(FileOf(key), run);
    } catch (const ReplayError& e) {
        engine::log::Warning("best run not kept: ", e.what());
        return false;
    }
    // Reached only after the write succeeds, so a failed one leaves the remembered time as it was.
    times_[key] = run.finishTime;
    return true;
}

} // namespace app::replay
