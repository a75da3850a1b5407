/*
 * Reads the advert configuration from JSON into an AdsConfig, section by section: the primary
 * account, the second account, then the simulation with its fill rules and consent settings. Every
 * section's keys are listed in an ExpectObject call before its values are read, so a new setting
 * needs both its key in that list and a read. Fill rules end up in one flat array that ReadRules
 * writes and Simulation::Rule reads, both through RuleIndex.
 */
#include "platform/AdsConfig.h"

#include "platform/ConfigFile.h"

namespace platform {
namespace {
// Rows are networks and columns are formats. Second with Rewarded gives 1 * 6 + 3 = 9, and the
// highest index, Second with AppOpen, is 11, the last of the 12 rules. Reader and writer must
// share this formula.
std::size_t RuleIndex(AdNetworkId network, AdFormat format) {
    return static_cast<std::size_t>(network) * kAdFormatCount + static_cast<std::size_t>(format);
}

FillRule ReadRule(const ConfigFile& file, const nlohmann::json& node, const std::string& path) {
    file.ExpectObject(node, path,
                      {"fill", "error", "errorCode", "latency", "showSeconds", "revenue", "source",
                       "showError", "duplicateReward"});
    // A fresh rule supplies the fallback handed to each read below, so the defaults live in
    // FillRule alone.
    FillRule rule;
    rule.fill = file.Bool(node, path, "fill", rule.fill);
    rule.error = file.String(node, path, "error", rule.error);
    rule.errorCode = file.Integer(node, path, "errorCode", rule.errorCode);
    rule.latency = file.Number(node, path, "latency", rule.latency, 0.0);
    rule.showSeconds = file.Number(node, path, "showSeconds", rule.showSeconds, 0.0);
    rule.revenue = file.Number(node, path, "revenue", rule.revenue, 0.0);
    rule.source = file.String(node, path, "source", rule.source);
    rule.showError = file.String(node, path, "showError", rule.showError);
    rule.duplicateReward = file.Bool(node, path, "duplicateReward", rule.duplicateReward);
    return rule;
}

// Each key of the node is a format name and its value a rule. A format the file doesn't mention
// keeps the default FillRule already in the array, so a partial list is fine.
void ReadRules(const ConfigFile& file, const nlohmann::json& node, const std::string& path,
               AdNetworkId network, AdsConfig::Simulation& simulation) {
    if (!node.is_object()) file.Fail(path, "must be an object");
    for (const auto& [name, value] : node.items()) {
        const auto format = ParseFormat(name);
        // The lines below dereference `format` without another check, so they rely on Fail
        // throwing and not returning.
        if (!format) file.Fail(path + "/" + name, "is not an advert format");
        // The array has slots for all six formats of the primary network too. Refusing the other
        // four here makes a misplaced rule show up at load time instead of sitting in a slot for a
        // format that network doesn't serve.
        if (network == AdNetworkId::Primary && *format != AdFormat::Interstitial &&
            *format != AdFormat::Rewarded)
            file.Fail(path + "/" + name, "the primary network serves only interstitial and rewarded adverts");
        simulation.rules[RuleIndex(network, *format)] = ReadRule(file, value, path + "/" + name);
    }
}
} // namespace

const FillRule& AdsConfig::Simulation::Rule(AdNetworkId network, AdFormat format) const {
    return rules[RuleIndex(network, format)];
}

// Builds the result in a local object, so a throw on the way hands the caller no half-filled
// configuration.
AdsConfig AdsConfig::Load(const std::filesystem::path& path) {
    const ConfigFile file = ConfigFile::Load(path);
    const auto& root = file.root();
    file.ExpectObject(root, "", {"primary", "second", "simulation"});
    AdsConfig config;

    const auto& primary = file.Object(root, "", "primary");
    file.ExpectObject(primary, "/primary", {"sdkKey", "interstitialUnitId", "rewardedUnitId"});
    config.primary.sdkKey = file.String(primary, "/primary", "sdkKey", "");
    config.primary.interstitialUnitId = file.String(primary, "/primary", "interstitialUnitId", "");
    config.primary.rewardedUnitId = file.String(primary, "/primary", "rewardedUnitId", "");

    const auto& second = file.Object(root, "", "second");
    file.ExpectObject(second, "/second",
                      {"bannerUnitIds", "rectBannerUnitIds", "interstitialUnitIds", "rewardedUnitIds",
                       "rewardedInterstitialUnitIds", "appOpenUnitId", "appOpenTestUnitId"});
    config.second.bannerUnitIds = file.Strings(second, "/second", "bannerUnitIds");
    config.second.rectBannerUnitIds = file.Strings(second, "/second", "rectBannerUnitIds");
    config.second.interstitialUnitIds = file.Strings(second, "/second", "interstitialUnitIds");
    config.second.rewardedUnitIds = file.Strings(second, "/second", "rewardedUnitIds");
    config.second.rewardedInterstitialUnitIds =
        file.Strings(second, "/second", "rewardedInterstitialUnitIds");
    config.second.appOpenUnitId = file.String(second, "/second", "appOpenUnitId", "");
    config.second.appOpenTestUnitId = file.String(second, "/second", "appOpenTestUnitId", "");

    const auto& simulation = file.Object(root, "", "simulation");
    const std::string sim = "/simulation";
    file.ExpectObject(
        simulation, sim,
        {"primaryInitLatency", "secondInitLatency", "screenWidth", "primary", "second", "consent"});
    // A reference into `config`: the reads below use the member defaults as fallbacks and
    // overwrite them in place.
    auto& out = config.simulation;
    out.primaryInitLatency = file.Number(simulation, sim, "primaryInitLatency", out.primaryInitLatency, 0.0);
    out.secondInitLatency = file.Number(simulation, sim, "secondInitLatency", out.secondInitLatency, 0.0);
    out.screenWidth = static_cast<float>(file.Number(simulation, sim, "screenWidth", out.screenWidth, 1.0));
    ReadRules(file, file.Object(simulation, sim, "primary"), sim + "/primary", AdNetworkId::Primary, out);
    ReadRules(file, file.Object(simulation, sim, "second"), sim + "/second", AdNetworkId::Second, out);

    const auto& consent = file.Object(simulation, sim, "consent");
    // The path prefix is passed along only so that errors can name the exact place in the JSON.
    const std::string cpath = sim + "/consent";
    file.ExpectObject(consent, cpath, {"regionStatus", "formAvailable", "latency", "formSeconds"});
    const std::string status = file.String(consent, cpath, "regionStatus", "required");
    const auto parsed = ParseConsentStatus(status);
    // ParseConsentStatus also knows Obtained, but a region can't start out with consent already
    // given, so it is refused like an unknown word. The empty case must be tested first, because
    // the second test dereferences `parsed`.
    if (!parsed || *parsed == ConsentStatus::Obtained)
        file.Fail(cpath + "/regionStatus", "must be \"required\", \"not_required\" or \"unknown\"");
    out.consent.regionStatus = *parsed;
    out.consent.formAvailable = file.Bool(consent, cpath, "formAvailable", out.consent.formAvailable);
    out.consent.latency = file.Number(consent, cpath, "latency", out.consent.latency, 0.0);
    out.consent.formSeconds = file.Number(consent, cpath, "formSeconds", out.consent.formSeconds, 0.0);
    return config;
}

} // namespace platform
