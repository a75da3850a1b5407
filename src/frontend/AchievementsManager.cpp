/*
 * Puts each achievement row into one of three states from its stored claimed and available flags,
 * and pays the row's reward when it is claimed. Opening the panel recounts the claimable rows, and
 * claims then count that number down to decide when the notification goes out. OnEnable therefore
 * has to run before ClaimAchievement for the count to match the rows.
 */
#include "frontend/AchievementsManager.h"

#include "engine/ui/InterfaceSounds.h"

#include "engine/core/Errors.h"
#include "engine/ui/Text.h"
#include "state/StoredKeys.h"
#include "state/Wallet.h"

#include <string>

namespace frontend {

namespace keys = state::keys;

const engine::TypeInfo<Achievements> Achievements::type{
    "Achievements", engine::Fields{{"claimButton", &Achievements::claimButton},
                                   {"claimedImage", &Achievements::claimedImage},
                                   {"tick", &Achievements::tick},
                                   {"reward", &Achievements::reward}}};

const engine::TypeInfo<AchievementsManager> AchievementsManager::type{
    "AchievementsManager",
    engine::Fields{{"achievements", &AchievementsManager::achievements},
                   {"notification", &AchievementsManager::notification},
                   {"coinsText", &AchievementsManager::coinsText},
                   {"canNotify", &AchievementsManager::canNotify},
                   {"achievementavailable", &AchievementsManager::achievementavailable}},
    engine::Operations{{"ClaimAchievement", &AchievementsManager::ClaimAchievement}}};

void AchievementsManager::OnEnable() {
    achievementavailable = 0;
    for (int n = 0; n < static_cast<int>(achievements.size()); ++n) {
        Achievements& a = *achievements[static_cast<std::size_t>(n)];
        // The claimed flag is tested first, so a row with both flags set shows as claimed and is
        // left out of the count.
        if (state::Get(keys::AchievementClaimed(n)) != 0) {
            a.tick->SetActive(true);
            a.claimedImage->SetActive(true);
            a.claimButton->SetActive(false);
            continue;
        }
        a.claimedImage->SetActive(false);
        a.tick->SetActive(false);
        const bool ready = state::Get(keys::AchievementAvailable(n)) == 1;
        a.claimButton->SetActive(ready);
        if (ready) {
            ++achievementavailable;
            canNotify = true;
        }
    }
    notification->SetActive(canNotify);
    // Cleared once used, so that at the next opening a claimable row has to set it again before
    // the mark shows.
    canNotify = false;
}

void AchievementsManager::ClaimAchievement(int i) {
    Achievements& a = *engine::At(achievements, i, "AchievementsManager.achievements");
    state::Set(keys::AchievementClaimed(i), 1);
    state::Set(keys::AchievementAvailable(i), 0);
    a.claimButton->SetActive(false);
    a.tick->SetActive(true);
    a.claimedImage->SetActive(true);
    coinsText->text = std::to_string(state::wallet::Add(a.reward));
    engine::ui::InterfaceSounds::Click();
    // With two rows claimable, the first claim lowers the count to 1 and keeps the mark; the
    // second finds 1 and hides it.
    if (achievementavailable > 1)
        --achievementavailable;
    else
        notification->SetActive(false);
}

} // namespace frontend
