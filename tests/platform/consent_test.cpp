// The consent platform: update, form load, showing that the player answers, single use of a form.
#include "platform_rig.h"

#include <gtest/gtest.h>

using platform::ConsentStatus;

namespace {

// Each step rests on the one before: the update leaves the status Required and a form available,
// the load hands over that form, and showing it to the end turns the status to Obtained.
TEST(Consent, RequiredConsentIsObtainedThroughAFormShownOnce) {
    PlatformRig rig;
    auto& consent = rig.platform.consent();
    auto& main = rig.platform.mainThread();
    std::vector<std::string> log;
    // The push runs as a main-thread job, so log is touched only by the thread that drains the
    // queue. The text is copied into the job because the callback may have returned before the job
    // runs.
    auto note = [&](std::string what) { main.Post([&log, what] { log.push_back(what); }); };
    std::shared_ptr<platform::ConsentForm> form;

    consent.Update({false, platform::DebugGeography::EEA, {""}},
                   [&](std::optional<platform::FormError> e) { note(e ? "update failed" : "updated"); });
    rig.Run(0.5);
    EXPECT_EQ(consent.GetConsentStatus(), ConsentStatus::Required);
    ASSERT_TRUE(consent.IsConsentFormAvailable());
    consent.LoadForm([&](std::shared_ptr<platform::ConsentForm> f, std::optional<platform::FormError>) {
        main.Post([&, f] { form = f; });
    });
    rig.Run(0.5);
    ASSERT_TRUE(form);
    form->Show([&](std::optional<platform::FormError> e) { note(e ? "show failed" : "closed"); });
    // One frame is enough to put the form on screen; the three seconds further down let it close.
    rig.Run(1.0 / 60.0);
    ASSERT_TRUE(rig.platform.screen().Current());
    EXPECT_EQ(rig.platform.screen().Current()->kind, "consent_form");
    rig.Run(3.0);
    EXPECT_FALSE(rig.platform.screen().Current());
    EXPECT_EQ(consent.GetConsentStatus(), ConsentStatus::Obtained);
    // The form has been used, so showing the same object again answers with an error, the third
    // log entry.
    form->Show([&](std::optional<platform::FormError> e) { note(e ? "show failed" : "closed"); });
    rig.Run(1.0 / 60.0);
    EXPECT_EQ(log, (std::vector<std::string>{"updated", "closed", "show failed"}));

    rig.platform.reachability().Set(false);
    consent.Update({}, [&](std::optional<platform::FormError> e) { note(e ? "update failed" : "updated"); });
    rig.Run(0.5);
    EXPECT_EQ(log.back(), "update failed");
    EXPECT_EQ(consent.GetConsentStatus(), ConsentStatus::Obtained) << "consent given is kept";
}

} // namespace
