// The graphics quality stored by the settings panel is the one the next start of the game draws
// with; a store that never held a choice leaves the engine's default.
#include "app/Game.h"
#include "engine/media/RenderSettings.h"
#include "engine/store/SettingsStore.h"
#include "testkit/TempDir.h"

#include <gtest/gtest.h>

#include <optional>

namespace apptest {
namespace {

int QualityAtStart(std::optional<int> stored) {
    testkit::TempDir data;
    if (stored) engine::SettingsStore::OpenFile(data.path() / "settings.db")->SetInt("QualityLevel", *stored);
    app::Options options;
    options.headless = true;
    options.dataDir = data.path().string();
    options.contentDir = STUNT_CONTENT_DIR;
    app::Game game(options);
    return engine::QualitySettings::GetQualityLevel();
}

TEST(QualityAtStart, TheStoredChoiceHoldsAndNoChoiceKeepsMedium) {
    EXPECT_EQ(QualityAtStart(std::nullopt), 1);
    EXPECT_EQ(QualityAtStart(0), 0);
    EXPECT_EQ(QualityAtStart(2), 2);
    EXPECT_EQ(QualityAtStart(7), 2); // out of range is clamped, as the engine does for any caller
}

} // namespace
} // namespace apptest
