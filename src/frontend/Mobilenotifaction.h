#pragma once

#include "engine/core/TypeInfo.h"

#include <string>
#include <vector>

namespace frontend {

// Keeps one reminder notification pending: every start, pause, resume and quit replaces it by the
// next of five rotating texts, due 16 hours later; a daily-reward claim replaces it by one naming
// the next day's reward, due 24 hours later. It lives for the whole process.
class Mobilenotifaction final : public engine::Behaviour {
public:
    static inline engine::Ref<Mobilenotifaction> Instance;

    std::vector<std::string> TitleText, DescriptionText; // five each, parallel
    int count = 0;
    std::string OTitleText, ODescriptionText;

    void Awake() override;
    void OnEnable() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    // 16 h from now at default importance.
    void SendNotifaction1(std::string Title, std::string Description);
    // 24 h from now at high importance: the next day's reward after a daily claim.
    void SendNotifaction(std::string Title, std::string Description);
    void CreateNotifaction();

    static const engine::TypeInfo<Mobilenotifaction> type;

private:
    void Schedule(const std::string& title, const std::string& description, int hours, bool high);
};

} // namespace frontend
