/*
 * Drives the consent form as a chain of callbacks: Start schedules Call, whose answer leads
 * through UpdateDone and LoadForm to FormLoaded. Closing a shown form leads back to LoadForm, so
 * the chain goes round until consent is no longer required or an error stops it.
 */
#include "ads/UmpManager.h"

#include "engine/core/Log.h"
#include "platform/EnginePump.h"
#include "platform/Handover.h"

namespace ads {

namespace {
platform::ConsentPlatform& Consent() { return platform::Platform::Current().consent(); }
constexpr float kBusyRetrySeconds = 0.5f; // how often a form kept waiting tries the screen again
} // namespace

void UmpManager::Start() {
    platform::EnginePump::Ensure();
    Invoke(&UmpManager::Call, 1.0f);
}

void UmpManager::Call() {
    platform::ConsentRequestParameters parameters;
    parameters.tagForUnderAgeOfConsent = false;
    parameters.debugGeography = platform::DebugGeography::EEA;
    parameters.testDeviceHashedIds = {""};
    Consent().Update(parameters, platform::Handover(*this, &UmpManager::UpdateDone));
}

void UmpManager::UpdateDone(Error error) {
    if (error) {
        engine::log::Error(error->message);
        return;
    }
    if (Consent().IsConsentFormAvailable()) LoadForm();
}

void UmpManager::LoadForm() { Consent().LoadForm(platform::Handover(*this, &UmpManager::FormLoaded)); }

void UmpManager::FormLoaded(std::shared_ptr<platform::ConsentForm> form, Error error) {
    if (error) {
        engine::log::Error(error->message);
        return;
    }
    // Stored before the status is checked: when consent is not required the form stays here
    // unshown, and the chain rests.
    _consentForm = std::move(form);
    if (Consent().GetConsentStatus() == platform::ConsentStatus::Required)
        _consentForm->Show(platform::Handover(*this, &UmpManager::FormClosed));
}

void UmpManager::FormClosed(Error error) {
    // A form is shown once: one turned away by an advert is loaded afresh a moment later.
    if (error && error->code == platform::kFormErrorScreenBusy) {
        // This case is tested ahead of the general error branch, which would log it and end the
        // flow.
        Invoke(&UmpManager::LoadForm, kBusyRetrySeconds);
        return;
    }
    if (error) {
        engine::log::Error(error->message);
        return;
    }
    // If the status is still Required after closing, FormLoaded shows the fresh form again.
    LoadForm();
}

} // namespace ads
