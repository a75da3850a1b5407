/*
 * Fills a level button's label from a best-time source shared by all labels. The source is asked
 * on each OnEnable, so one set later reaches a label when it is next enabled.
 */
#include "frontend/LevelBestTime.h"

#include "engine/ui/Text.h"

#include <cmath>
#include <cstdio>

namespace frontend {

const engine::TypeInfo<LevelBestTime> LevelBestTime::type{"LevelBestTime",
                                                          engine::Fields{{"gameType", &LevelBestTime::gameType},
                                                                         {"submode", &LevelBestTime::submode},
                                                                         {"level", &LevelBestTime::level}}};

namespace {
LevelBestTime::Source& CurrentSource() {
    // Built on first use, so it exists however early SetSource is called.
    static LevelBestTime::Source source;
    return source;
}
} // namespace

void LevelBestTime::SetSource(Source source) { CurrentSource() = std::move(source); }

void LevelBestTime::OnEnable() {
    auto* label = gameObject().GetComponent<engine::ui::Text>();
    if (!label) return;
    const Source& source = CurrentSource();
    const std::optional<double> best = source ? source(gameType, submode, level) : std::nullopt;
    label->text = best ? BestTimeText(*best) : std::string();
}

std::string BestTimeText(double seconds) {
    // Rounding to tenths comes before the choice of format: 59.96 s becomes 600 tenths and shows
    // 1:00.0, not 60.0s. Negative times count as zero.
    const long tenths = std::lround(std::max(0.0, seconds) * 10);
    char text[32];
    if (tenths < 600)
        std::snprintf(text, sizeof text, "BEST %ld.%lds", tenths / 10, tenths % 10);
    else
        std::snprintf(text, sizeof text, "BEST %ld:%02ld.%ld", tenths / 600, tenths / 10 % 60, tenths % 10);
    return text;
}

} // namespace frontend
