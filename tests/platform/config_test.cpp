// The account settings and simulation settings files: the shipped ones are well formed, and a broken
// one is refused with the place of the fault.
#include "testkit/TempDir.h"

#include "engine/content/ContentError.h"
#include "platform/AdsConfig.h"
#include "platform/RemoteConfigServer.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>

namespace {

// Loads the shipped settings files, then a series of broken ones, and checks that a fault surfaces
// as a ContentError holding the file and the path of the bad value. The folder comes from the
// STUNT_CONTENT_DIR macro, so an edit that spoils the form of a shipped file fails here.
const std::filesystem::path kConfig = std::filesystem::path(STUNT_CONTENT_DIR) / "config";

TEST(SettingsFiles, ShippedAdSettingsHaveTheNetworksIdentifierForms) {
    const auto config = platform::AdsConfig::Load(kConfig / "ads.json");
    // regex_match must cover the whole string, so a key one character short or with a trailing
    // space does not pass.
    EXPECT_TRUE(std::regex_match(config.primary.sdkKey, std::regex("[A-Za-z0-9_-]{86}")));
    EXPECT_TRUE(std::regex_match(config.primary.interstitialUnitId, std::regex("[0-9a-f]{16}")));
    EXPECT_TRUE(std::regex_match(config.primary.rewardedUnitId, std::regex("[0-9a-f]{16}")));
    for (const auto* ids :
         {&config.second.bannerUnitIds, &config.second.rectBannerUnitIds, &config.second.interstitialUnitIds,
          &config.second.rewardedUnitIds, &config.second.rewardedInterstitialUnitIds})
        EXPECT_EQ(ids->size(), 1u);
    EXPECT_EQ(config.second.rectBannerUnitIds, config.second.bannerUnitIds);
    EXPECT_EQ(config.second.rewardedInterstitialUnitIds, config.second.rewardedUnitIds);
    EXPECT_FALSE(config.second.appOpenUnitId.empty());
    EXPECT_NO_THROW(platform::RemoteConfigServer::Load(kConfig / "remote_config.json"));
}

TEST(SettingsFiles, ABrokenFileIsRefusedNamingTheFaultsPlace) {
    struct Case {
        const char* json;
        const char* path;
    };
    // Paths follow the JSON down to the fault and count array items from zero, so the 2 after "a"
    // is item 1. Key names are case-sensitive, and banner is known under second but refused under
    // primary.
    const std::vector<Case> cases{
        {R"({"primary": {"sdkKey": 5}})", "/primary/sdkKey"},
        {R"({"primary": {"sdkkey": "x"}})", "/primary/sdkkey"},
        {R"({"second": {"bannerUnitIds": ["a", 2]}})", "/second/bannerUnitIds/1"},
        {R"({"simulation": {"second": {"popup": {}}}})", "/simulation/second/popup"},
        {R"({"simulation": {"primary": {"banner": {}}}})", "/simulation/primary/banner"},
        {R"({"simulation": {"second": {"banner": {"latency": -1}}}})", "/simulation/second/banner/latency"},
        {R"({"simulation": {"consent": {"regionStatus": "obtained"}}})", "/simulation/consent/regionStatus"},
    };
    testkit::TempDir dir;
    const auto file = dir.path() / "ads.json";
    for (const auto& c : cases) {
        // The temporary stream closes at the end of this statement, so the text is written before
        // Load opens the file; opening it also discards the previous case.
        std::ofstream(file) << c.json;
        try {
            platform::AdsConfig::Load(file);
            ADD_FAILURE() << "accepted " << c.json;
        } catch (const engine::ContentError& error) {
            EXPECT_EQ(error.jsonPath(), c.path) << error.what();
            EXPECT_EQ(error.file(), file.string());
        }
    }
    // Text that cannot be parsed is checked for the type of error alone, not for a path.
    std::ofstream(file) << "{ not json";
    EXPECT_THROW(platform::AdsConfig::Load(file), engine::ContentError);
}

} // namespace
