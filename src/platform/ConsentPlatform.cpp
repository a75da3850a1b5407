/*
 * Plays the consent flow as steps queued on the second network's worker, each due at a time on the
 * simulated clock. An Update has to succeed before LoadForm can hand out a form, and a shown form
 * occupies the shared ad screen until CloseForm releases it. The mutex guards the status, the
 * availability and the current showing. Client callbacks are called after it is released, so they
 * may call back into this class without a deadlock.
 */
#include "platform/ConsentPlatform.h"

#include <algorithm>
#include <array>
#include <utility>

namespace platform {
namespace {
// Both conversions below use the position as the enum value, so the order must match
// ConsentStatus.
constexpr std::array<std::string_view, 4> kStatusNames{"unknown", "not_required", "required", "obtained"};
}

std::string_view ConsentStatusName(ConsentStatus status) {
    return kStatusNames.at(static_cast<std::size_t>(status));
}

std::optional<ConsentStatus> ParseConsentStatus(std::string_view name) {
    for (std::size_t i = 0; i < kStatusNames.size(); ++i)
        if (kStatusNames[i] == name) return static_cast<ConsentStatus>(i);
    return std::nullopt;
}

void ConsentForm::Show(std::function<void(std::optional<FormError>)> closed) {
    if (used_) {
        owner_.worker_.At(owner_.clock_.Now(), [closed](double) {
            if (closed) closed(FormError{3, "The consent form has already been shown"});
        });
        return;
    }
    // Set before the outcome is known, so a form refused because the screen is busy is used up as
    // well and another must be loaded.
    used_ = true;
    owner_.ShowForm(std::move(closed));
}

ConsentPlatform::ConsentPlatform(SecondAdSdk& sdk, AdScreen& screen, const Reachability& reachability,
                                 Settings settings)
    : worker_(sdk.network().worker()), clock_(sdk.network().clock()), screen_(screen),
      reachability_(reachability), settings_(std::move(settings)) {}

ConsentPlatform::~ConsentPlatform() {
    std::lock_guard lock(mutex_);
    // A form still showing would otherwise leave its entry open on the screen, which this object
    // does not own.
    if (screenToken_) screen_.Close(*screenToken_);
}

void ConsentPlatform::Update(const ConsentRequestParameters& parameters, const Done& done) {
    const auto& ids = parameters.testDeviceHashedIds;
    const bool testDevice = std::find(ids.begin(), ids.end(), settings_.deviceId) != ids.end();
    const DebugGeography geography = testDevice ? parameters.debugGeography : DebugGeography::Disabled;
    worker_.At(clock_.Now() + settings_.latency, [this, geography, done](double) {
        std::optional<FormError> error;
        {
            std::lock_guard lock(mutex_);
            // Read once the latency has passed, not when Update was called, so a connection lost
            // in between fails the request. The status and availability then keep their earlier
            // values.
            if (!reachability_.IsReachable()) {
                error = FormError{1, "Error making request: no network connection"};
            } else {
                ConsentStatus region = settings_.regionStatus;
                if (geography == DebugGeography::EEA) region = ConsentStatus::Required;
                if (geography == DebugGeography::NotEEA) region = ConsentStatus::NotRequired;
                // Consent once given is kept; otherwise the region decides.
                if (status_ != ConsentStatus::Obtained) status_ = region;
                // Follows the region and not the status, so a player who has already consented can
                // still be shown the form again.
                formAvailable_ = settings_.formAvailable && region != ConsentStatus::NotRequired;
            }
        }
        if (done) done(error);
    });
}

bool ConsentPlatform::IsConsentFormAvailable() const {
    std::lock_guard lock(mutex_);
    return formAvailable_;
}

ConsentStatus ConsentPlatform::GetConsentStatus() const {
    std::lock_guard lock(mutex_);
    return status_;
}

void ConsentPlatform::LoadForm(const FormLoaded& done) {
    worker_.At(clock_.Now() + settings_.latency, [this, done](double) {
        bool available = false;
        {
            std::lock_guard lock(mutex_);
            available = formAvailable_ && reachability_.IsReachable();
        }
        if (!done) return;
        if (available)
            done(std::shared_ptr<ConsentForm>(new ConsentForm(*this)), std::nullopt);
        else
            done(nullptr, FormError{2, "No consent form is available"});
    });
}

void ConsentPlatform::ShowForm(const Done& closed) {
    worker_.At(clock_.Now(), [this, closed](double now) {
        std::optional<FormError> error;
        std::uint64_t showing = 0;
        {
            std::lock_guard lock(mutex_);
            // Numbers each attempt to show, so that a close queued for an earlier form cannot take
            // down a later one.
            showing = ++showing_;
            screenToken_ =
                screen_.Open({AdNetworkId::Second, "consent_form", "", now, now + settings_.formSeconds},
                             [this, showing](bool completed) {
                                 // The screen's close is passed on to the worker, so the client's
                                 // callback runs on the thread it is promised.
                                 worker_.At(clock_.Now(), [this, showing, completed](double) {
                                     CloseForm(showing, completed);
                                 });
                             });
            if (screenToken_)
                closed_ = closed;
            else
                error = FormError{kFormErrorScreenBusy, "Another full-screen item is on screen"};
        }
        if (error) {
            if (closed) closed(error);
            return;
        }
        worker_.At(now + settings_.formSeconds, [this, showing](double) {
            // While the screen is held this timer does nothing and is not set again; the form then
            // stays until the screen reports its close. Without a hold, running out of time counts
            // as acceptance.
            if (!screen_.Held()) CloseForm(showing, true);
        });
    });
}

void ConsentPlatform::CloseForm(std::uint64_t showing, bool completed) {
    Done closed;
    {
        std::lock_guard lock(mutex_);
        // The timer and the screen can both report the same form. The first clears the token and
        // the second stops here, so the client is told once.
        if (showing != showing_ || !screenToken_) return;
        screen_.Close(*screenToken_);
        screenToken_.reset();
        // A dismissed form leaves the status as it was, so consent given earlier is kept.
        if (completed) status_ = ConsentStatus::Obtained;
        closed = std::move(closed_);
    }
    if (closed) closed(std::nullopt);
}

} // namespace platform
