// The real binary under faults from outside: a data folder that cannot be used at the start, and
// content that cannot be built.
#include "ChildProcess.h"
#include "testkit/TempDir.h"

#include "engine/store/SettingsStore.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

namespace apptest {
namespace {

using nlohmann::json;

json Ok(ChildProcess& game, const json& request) {
    const json answer = game.Request(request);
    EXPECT_TRUE(answer.value("ok", false)) << request.dump() << " -> " << answer.dump();
    return answer;
}

// The splash screen wipes a store that lacks "FirstTime"; a store that could not be read at all
// lacks every key, so its start must not count as a first launch, and the progress that becomes
// readable later is kept and merged with what the game wrote meanwhile.
TEST(ReliabilityEndToEnd, AStoreUnreadableAtTheStartIsNotWipedOnceItCanBeRead) {
    testkit::TempDir data;
    const std::filesystem::path folder = data.path() / "stuntgame";
    testkit::TempDir saved;
    {
        auto store = engine::SettingsStore::OpenFile(saved.path() / "settings.db");
        store->SetInt("Coins", 12345);
        store->SetInt("FirstTime", 1);
        store->SetInt("Mode0LevelsUnlocked", 7);
    }
    std::ofstream(folder) << "a file where the data folder should be";

    ChildProcess game({"--headless", "--automation", "--data-dir", folder.string()});
    Ok(game, {{"op", "step"}, {"seconds", 1}});
    EXPECT_EQ(Ok(game, {{"op", "scene.current"}})["name"], "splash");
    const json refused = Ok(game, {{"op", "store.set"}, {"key", "Probe"}, {"type", "int"}, {"value", 1}});
    EXPECT_FALSE(refused["durable"]) << refused.dump();
    EXPECT_TRUE(Ok(game, {{"op", "find"}, {"path", "/PlayerNotice/Panel"}})["activeSelf"]);
    EXPECT_THAT(
        Ok(game, {{"op", "find"}, {"path", "/PlayerNotice/Panel/Message"}})["text"].get<std::string>(),
        testing::HasSubstr("Progress cannot be saved"));

    std::filesystem::remove(folder);
    std::filesystem::copy(saved.path(), folder);
    const json stored = Ok(game, {{"op", "store.set"}, {"key", "Probe"}, {"type", "int"}, {"value", 2}});
    EXPECT_TRUE(stored["durable"]) << stored.dump();
    EXPECT_EQ(Ok(game, {{"op", "store.get"}, {"key", "Coins"}, {"type", "int"}})["value"], 12345);
    EXPECT_EQ(Ok(game, {{"op", "store.get"}, {"key", "Mode0LevelsUnlocked"}, {"type", "int"}})["value"], 7);
    Ok(game, {{"op", "app.quit"}});
    game.CloseInput();
    EXPECT_EQ(game.Wait(), 0);
    EXPECT_THAT(game.errors(), testing::HasSubstr("not taken for a first launch"));

    auto reopened = engine::SettingsStore::OpenFile(folder / "settings.db");
    EXPECT_EQ(reopened->GetInt("Coins"), 12345);
    EXPECT_EQ(reopened->GetInt("Probe"), 2);
    EXPECT_EQ(reopened->GetInt("Tutorial"), 1) << "what the splash wrote while unreadable is saved too";
}

// A copy of the game's content with one thing broken.
class BrokenContent {
public:
    BrokenContent() {
        std::filesystem::copy(STUNT_CONTENT_DIR, dir_.path() / "content",
                              std::filesystem::copy_options::recursive);
    }
    std::filesystem::path path() const { return dir_.path() / "content"; }
    json Read(const std::string& file) const {
        std::ifstream in(path() / file);
        return json::parse(in);
    }
    void Write(const std::string& file, const json& value) const {
        std::ofstream(path() / file) << value.dump(1);
    }

private:
    testkit::TempDir dir_;
};

// A level file that cannot be built ends the run: headless with exit 1 naming the file and the
// place in it, under automation with a refused request and the game back in the menu.
TEST(ReliabilityEndToEnd, ALevelThatCannotBeBuiltEndsTheRunNamingTheFileAndPlace) {
    BrokenContent content;
    json level = content.Read("levels/Career00.json");
    level["objects"][0]["components"][0]["points"] = "not a list";
    content.Write("levels/Career00.json", level);
    const std::string where = "levels/Career00.json: /objects/0/components/0/points";

    testkit::TempDir data;
    ChildProcess headless({"--headless", "--content-dir", content.path().string(), "--data-dir",
                           data.path().string(), "--play", "0:0:0", "--frames", "120"});
    headless.CloseInput();
    EXPECT_EQ(headless.Wait(), 1);
    EXPECT_THAT(headless.errors(), testing::HasSubstr(where));

    ChildProcess game({"--headless", "--automation", "--content-dir", content.path().string(), "--data-dir",
                       data.path().string()});
    Ok(game, {{"op", "step"}, {"seconds", 0.5}});
    const json play = game.Request({{"op", "play"}, {"type", 0}, {"submode", 0}, {"level", 0}});
    EXPECT_FALSE(play.value("ok", true)) << play.dump();
    EXPECT_THAT(play.value("error", ""), testing::HasSubstr(where));
    Ok(game, {{"op", "step"}, {"frames", 2}});
    EXPECT_EQ(Ok(game, {{"op", "scene.current"}})["name"], "menu");
    EXPECT_THAT(
        Ok(game, {{"op", "find"}, {"path", "/PlayerNotice/Panel/Message"}})["text"].get<std::string>(),
        testing::HasSubstr(where));
}

TEST(ReliabilityEndToEnd, AScreenListEntryNamingAMissingFileIsRefusedNamingTheList) {
    BrokenContent content;
    json scenes = content.Read("config/scenes.json");
    scenes[1]["file"] = "scenes/nowhere.json";
    content.Write("config/scenes.json", scenes);
    testkit::TempDir data;
    ChildProcess game({"--headless", "--content-dir", content.path().string(), "--data-dir",
                       data.path().string(), "--frames", "1"});
    game.CloseInput();
    EXPECT_EQ(game.Wait(), 1);
    EXPECT_THAT(game.errors(), testing::HasSubstr("config/scenes.json: /1/file"));
    EXPECT_THAT(game.errors(), testing::HasSubstr("scenes/nowhere.json"));
}

// A second copy of the game started on the folder of a running one stops at once, saying why,
// before it opens a file there; the running game keeps its progress, and once it has ended the
// folder can be used again.
TEST(ReliabilityEndToEnd, ASecondGameOnTheSameDataFolderStopsAndTouchesNothing) {
    testkit::TempDir data;
    ChildProcess first({"--headless", "--automation", "--data-dir", data.path().string()});
    Ok(first, {{"op", "step"}, {"seconds", 0.5}});
    Ok(first, {{"op", "store.set"}, {"key", "Coins"}, {"type", "int"}, {"value", 4321}});

    ChildProcess second({"--headless", "--frames", "60", "--data-dir", data.path().string()});
    EXPECT_EQ(second.Wait(), 1);
    EXPECT_THAT(second.errors(), testing::HasSubstr("is in use by another running copy of the game"));
    EXPECT_THAT(second.errors(), testing::Not(testing::HasSubstr("settings database")));
    EXPECT_THAT(second.errors(), testing::Not(testing::HasSubstr("analytics outbox")));

    EXPECT_EQ(Ok(first, {{"op", "store.get"}, {"key", "Coins"}, {"type", "int"}})["value"], 4321);
    Ok(first, {{"op", "app.quit"}});
    EXPECT_EQ(first.Wait(), 0);
    for (const auto& entry : std::filesystem::directory_iterator(data.path()))
        EXPECT_EQ(entry.path().filename().string().find(".corrupt"), std::string::npos) << entry.path();

    ChildProcess third({"--headless", "--automation", "--data-dir", data.path().string()});
    EXPECT_EQ(Ok(third, {{"op", "store.get"}, {"key", "Coins"}, {"type", "int"}})["value"], 4321);
    Ok(third, {{"op", "app.quit"}});
    EXPECT_EQ(third.Wait(), 0);
}

} // namespace
} // namespace apptest
