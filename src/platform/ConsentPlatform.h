#pragma once

#include "platform/AdScreen.h"
#include "platform/SecondAdSdk.h"

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace platform {

enum class ConsentStatus { Unknown, NotRequired, Required, Obtained };
enum class DebugGeography { Disabled, EEA, NotEEA };
std::string_view ConsentStatusName(ConsentStatus status);
std::optional<ConsentStatus> ParseConsentStatus(std::string_view name);

struct ConsentRequestParameters {
    bool tagForUnderAgeOfConsent = false;
    DebugGeography debugGeography = DebugGeography::Disabled;
    std::vector<std::string> testDeviceHashedIds;
};

struct FormError {
    int code = 0;
    std::string message;
};
// The form could not show because another full-screen item (an advert) was on screen.
inline constexpr int kFormErrorScreenBusy = 4;

class ConsentPlatform;

// A loaded consent form; it can be shown once. Headless, the player accepts it after the configured
// time unless automation holds it (ads.finish with completed false dismisses it without consent).
class ConsentForm {
public:
    void Show(std::function<void(std::optional<FormError>)> closed);

private:
    friend class ConsentPlatform;
    explicit ConsentForm(ConsentPlatform& owner) : owner_(owner) {}
    ConsentPlatform& owner_;
    bool used_ = false; // main thread
};

// Stand-in for the second network's consent platform: an information update that learns whether the
// player's region needs consent, then a form to load and show. Callbacks run on the second network's
// worker thread.
class ConsentPlatform {
public:
    struct Settings {
        ConsentStatus regionStatus =
            ConsentStatus::Required; // what the update learns outside debug geography
        bool formAvailable = true;
        double latency = 0.5;     // update and form load
        double formSeconds = 3.0; // a shown form is answered after this long
        // Debug geography applies only to a test device, as on a phone: requests must list this id.
        std::string deviceId = "simulated-device";
    };
    using Done = std::function<void(std::optional<FormError>)>;
    using FormLoaded = std::function<void(std::shared_ptr<ConsentForm>, std::optional<FormError>)>;

    ConsentPlatform(SecondAdSdk& sdk, AdScreen& screen, const Reachability& reachability, Settings settings);
    ~ConsentPlatform();

    void Update(const ConsentRequestParameters& parameters, const Done& done);
    bool IsConsentFormAvailable() const;
    ConsentStatus GetConsentStatus() const;
    void LoadForm(const FormLoaded& done);

private:
    friend class ConsentForm;
    void ShowForm(const Done& closed);
    void CloseForm(std::uint64_t showing, bool completed);

    SimWorker& worker_;
    const SimClock& clock_;
    AdScreen& screen_;
    const Reachability& reachability_;
    const Settings settings_;
    mutable std::mutex mutex_;
    ConsentStatus status_ = ConsentStatus::Unknown;
    bool formAvailable_ = false;
    std::uint64_t showing_ = 0;
    std::optional<std::uint64_t> screenToken_;
    Done closed_;
};

} // namespace platform
