/*
 * Checks the game's static run fields, its stored keys and its numbering of game types and
 * sub-modes. The fields are reset, dumped and set by name. The keys are checked for their exact
 * text, for duplicates and for the defaults they give when nothing is stored. The fields and the
 * current store are shared by the whole process, so a test that changes them puts them back before
 * it ends.
 */
#include "state/GameTypes.h"
#include "state/GlobalConstant.h"
#include "state/StoredKeys.h"

#include "engine/store/SettingsStore.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

TEST(GlobalConstantTest, InitialValuesAndSetByName) {
    // Moves three fields off their initial values so the reset has something to undo.
    // parkingchance goes to 0 because it starts at 3, while the other numbers start at 0.
    state::GlobalConstant::modeno = 5;
    state::GlobalConstant::ModeName = "x";
    state::GlobalConstant::parkingchance = 0;
    state::GlobalConstant::ResetToInitial();
    const engine::Value dump = state::GlobalConstant::Dump();
    // The loop below sees only what the dump holds, so equal sizes are what show that no field was
    // left out.
    EXPECT_EQ(dump.size(), state::GlobalConstant::Fields().size());
    for (const auto& [name, value] : dump.items()) {
        if (name == "parkingchance")
            EXPECT_EQ(value, 3);
        else if (value.is_boolean())
            EXPECT_FALSE(value.get<bool>()) << name;
        else if (value.is_number())
            EXPECT_EQ(value.get<int>(), 0) << name;
        else if (value.is_string())
            EXPECT_EQ(value, "") << name;
        else
            EXPECT_TRUE(value.is_null()) << name;
    }

    state::GlobalConstant::Set("CutSceneCounter", 2);
    state::GlobalConstant::Set("Cutsceneskip", true);
    state::GlobalConstant::Set("ModeName", "Challenge Mode");
    EXPECT_EQ(state::GlobalConstant::CutSceneCounter, 2);
    EXPECT_TRUE(state::GlobalConstant::Cutsceneskip);
    EXPECT_EQ(state::GlobalConstant::ModeName, "Challenge Mode");
    // Text for a number, null, and a name that matches no field are each refused with BadValue
    // instead of being converted or ignored.
    EXPECT_THROW(state::GlobalConstant::Set("modeno", "three"), engine::BadValue);
    EXPECT_THROW(state::GlobalConstant::Set("finsihsound", nullptr), engine::BadValue);
    EXPECT_THROW(state::GlobalConstant::Set("nosuchfield", 1), engine::BadValue);
    state::GlobalConstant::ResetToInitial();
}

TEST(StoredKeysTest, CompositeKeysArePlainConcatenations) {
    struct Case {
        state::IntKey key;
        const char* expected;
    };
    // The number goes in as plain decimal text with no range check: -1 gives a key with a minus
    // sign, and 35 gives Vehicle35 although the catalogue has no such entry.
    const Case cases[] = {
        {state::keys::ModeLevelsUnlocked(0), "Mode0LevelsUnlocked"},
        {state::keys::ModeLevelsUnlocked(16), "Mode16LevelsUnlocked"},
        {state::keys::ModeLevelsUnlocked(-1), "Mode-1LevelsUnlocked"},
        {state::keys::ModeLevelsUnlocked(99), "Mode99LevelsUnlocked"},
        {state::keys::Vehicle(10), "Vehicle10"},
        {state::keys::Vehicle(35), "Vehicle35"},
        {state::keys::AchievementAvailable(5), "Achievement5Available"},
        {state::keys::AchievementClaimed(0), "Achievement0Claimed"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.key.name, c.expected);
    // The same name twice is the same stored text (keys hold views of it).
    EXPECT_EQ(state::keys::ModeLevelsUnlocked(99).name.data(),
              state::keys::ModeLevelsUnlocked(99).name.data());
}

TEST(StoredKeysTest, CatalogueIsUniqueAndDefaultsReadThroughTheStore) {
    std::set<std::string> names;
    // insert returns false in second when the name is already in the set, so a duplicate fails
    // here and is printed.
    for (const auto& e : state::Catalogue())
        EXPECT_TRUE(names.insert(std::string(e.name)).second) << e.name;
    EXPECT_TRUE(names.count("Mode21LevelsUnlocked"));
    EXPECT_TRUE(names.count("Vehicle34"));
    EXPECT_FALSE(names.count("Vehicle35"));

    auto store = engine::SettingsStore::InMemory();
    engine::SetCurrentStore(store.get());
    // Nothing has been written yet, so these reads return the default that each key carries, such
    // as 1.0 for the music volume.
    EXPECT_EQ(state::Get(state::keys::Coins), 0);
    EXPECT_FLOAT_EQ(state::Get(state::keys::MusicVolume), 1.0f);
    EXPECT_EQ(state::Get(state::keys::CurrentName), "");
    EXPECT_FALSE(state::Has(state::keys::Sound));
    state::Set(state::keys::ModeLevelsUnlocked(3), 7);
    EXPECT_EQ(store->GetInt("Mode3LevelsUnlocked"), 7);
    // The store is a local object, so the global pointer to it must be cleared before it is
    // destroyed.
    engine::SetCurrentStore(nullptr);
}

TEST(GameTypesTest, NamesAndSubModeNumbering) {
    const char* const modeNames[] = {"Challenge Mode",    "Free Mode",         "Multiplayer Mode",
                                     "MagaRamp Mode",     "GtStunt Mode",      "Parking Mode",
                                     "Gta MagaRamp Mode", "Monster Truck Mode"};
    for (int t = 0; t < 8; ++t)
        EXPECT_EQ(state::ModeName(t), modeNames[t]);
    // Numbers outside the known types fall back to type 1: 9 gets its name, and panel indexes 8
    // and -1 map to it.
    EXPECT_EQ(state::ModeName(9), "Free Mode");
    EXPECT_EQ(state::GameTypeForPanelIndex(1), 1);
    EXPECT_EQ(state::GameTypeForPanelIndex(8), 1);
    EXPECT_EQ(state::GameTypeForPanelIndex(-1), 1);
    EXPECT_EQ(state::GameTypeForPanelIndex(7), 7);

    struct Case {
        int type, button, subMode;
    };
    // Rows read type, button, sub-mode. Type 2 starts at 4 and adds the button, so button 3 gives
    // 7, while type 5 gives 16 for both buttons tried. In the last two rows the button is above 3
    // and comes back unchanged: type 2 with button 4 gives 4, not 8.
    const Case cases[] = {{0, 2, 2},  {2, 0, 4},  {2, 3, 7},  {3, 1, 9},  {4, 3, 15}, {5, 0, 16},
                          {5, 3, 16}, {6, 0, 17}, {6, 3, 20}, {7, 3, 21}, {2, 4, 4},  {3, 6, 6}};
    for (const Case& c : cases)
        EXPECT_EQ(state::SubModeFor(c.type, c.button), c.subMode) << c.type << "/" << c.button;

    EXPECT_EQ(state::FindSubMode(11)->name, "MagaRamp Night Mode");
    EXPECT_EQ(state::FindSubMode(11)->sky, state::kNightSky);
    EXPECT_EQ(state::FindSubMode(16)->name, "");
    // Outside the table the result is a null pointer, so a caller must check it before reading
    // name or sky.
    EXPECT_EQ(state::FindSubMode(22), nullptr);
    EXPECT_EQ(state::FindSubMode(-1), nullptr);
}

} // namespace
