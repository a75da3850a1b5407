#pragma once

#include "engine/core/TypeInfo.h"
#include "platform/ConsentPlatform.h"

#include <memory>
#include <optional>

namespace ads {

// The consent flow: a second after the first frame it asks the consent platform whether consent is
// needed, loads the form when one is available and shows it while consent is required, then keeps a
// fresh form loaded. Errors are logged and end the flow for this app run, except a form that finds
// an advert on screen (the start-up app-open advert comes about when the form does): it shows as
// soon as the screen is free, so a player who must consent is always asked. Adverts do not wait
// for it.
class UmpManager final : public engine::Behaviour {
public:
    std::shared_ptr<platform::ConsentForm> _consentForm;

    void Start() override;
    void Call();
    void LoadForm();

    static inline const engine::TypeInfo<UmpManager> type{
        "UmpManager", engine::Fields{},
        engine::Operations{{"Call", &UmpManager::Call}, {"LoadForm", &UmpManager::LoadForm}}};

private:
    using Error = std::optional<platform::FormError>;
    void UpdateDone(Error error);
    void FormLoaded(std::shared_ptr<platform::ConsentForm> form, Error error);
    void FormClosed(Error error);
};

} // namespace ads
