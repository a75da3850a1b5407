#pragma once

#include "app/replay/Recording.h"

#include <filesystem>
#include <map>
#include <optional>
#include <tuple>

namespace app::replay {

// A level as best runs are kept: game type, sub-mode and level.
struct LevelKey {
    int type = 0, submode = 0, level = 0;
    auto operator<=>(const LevelKey&) const = default;
};

// The fastest won run of each level, one recording per level in a folder of the data folder,
// each with its finish time. Files are replaced whole (a temporary file renamed over the old
// one); a file that cannot be read as a best run is set aside under a ".damaged" name and the
// level counts as having none.
class BestRunStore {
public:
    explicit BestRunStore(std::filesystem::path folder);

    const std::filesystem::path& folder() const { return folder_; }
    std::filesystem::path FileOf(const LevelKey& key) const;

    // The level's best run, or none.
    std::optional<Recording> Load(const LevelKey& key);
    // Its finish time, read once and then remembered.
    std::optional<double> BestTime(const LevelKey& key);
    // Keeps a won run (it has its finish time) when it is faster than the one kept, or there is
    // none. True when it was kept; a file that cannot be written is logged and not kept.
    bool Offer(const LevelKey& key, const Recording& run);

private:
    std::filesystem::path folder_;
    std::map<LevelKey, std::optional<double>> times_;
};

} // namespace app::replay
