#pragma once

#include "engine/core/TypeInfo.h"

#include <array>
#include <string>
#include <vector>

namespace engine::ui {
class Text;
}
namespace track {
class CashCollectionControll;
}

namespace frontend {

// The gift button (garage and gameplay screen): a countdown to a random coin gift. Once it runs out
// the gift is claimed with a tap (in free drive through a pop-up and a rewarded advert); a rewarded
// advert claims it early. The coins arrive through the coin shower, one share per landed coin.
class GiftPack final : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Text> timerText, CoinText;
    float totalTime = 0;
    bool timeOut = false;
    std::string Climesprite, Climesprite1; // pictures: ready to claim, counting down
    std::vector<int> Giftvalue;            // six coin amounts
    int timer = 0;
    int giftno = 0;
    bool Stoptimer = false;
    int watchvideono = 12;
    engine::Ref<engine::GameObject> Giftpop; // free drive's gift pop-up
    engine::Ref<track::CashCollectionControll> CashControll;

    void OnEnable() override;
    void Update() override;

    void WatchVideoAd();
    void WatchVideoAdDone();
    void AddCashUpdate(int Value);
    void ResetFunction();
    void waitWatchVideoAd();
    void WaitEnd();

    static const engine::TypeInfo<GiftPack> type;

private:
    void Restart(int fromSeconds, int toSeconds);
    void ShowTime();
    void Shower(bool on);
    void SetPressable(bool on);
    void SetAnimator(bool on);
    void SetPicture(const std::string& sprite);

    std::array<char, 8> shownTime_{};
};

} // namespace frontend
