/*
 * Runs the shower as a chain of tween callbacks: each finished outward flight starts one inward
 * flight, and each arrival pulses the target, then lands one coin and pays its share. The
 * callbacks carry no coin; index1 and index2 pick the next child instead, so the order of the
 * children must hold while a shower runs.
 */
#include "track/CashCollectionControll.h"

#include "engine/media/AudioSource.h"
#include "track/TrackObjects.h"

namespace track {

using engine::Vec3;
namespace tweens = platform::tweens;

namespace {

constexpr float kRipple = 0.025f; // seconds between coins
constexpr float kFlyOut = 0.35f;
constexpr float kFlyIn = 1;
constexpr float kPulse = 0.02f;

// A tween callback that runs a step of the shower only while the shower still exists.
template <class F> auto WhileAlive(CashCollectionControll* shower, F step) {
    // The shower is looked up when the tween ends. Only its existence is tested, so steps still
    // run while it is inactive.
    return [self = engine::Ref<CashCollectionControll>(shower), step] {
        if (CashCollectionControll* s = self.getOrNull()) step(*s);
    };
}

} // namespace

void CashCollectionControll::OnEnable() {
    index = index1 = index2 = 0;
    const int coins = transform().childCount();
    pricepercash = coins > 0 ? totalCash / static_cast<float>(coins) : 0;
    FlyOut();
}

void CashCollectionControll::FlyOut() {
    for (int i = 0; i < transform().childCount(); ++i) {
        engine::Transform& coin = transform().GetChild(i);
        // The end point is read before the coin moves. Activation also comes before the move,
        // because SaveCoinStartingPos records the local position on enable and would otherwise
        // record the burst point.
        const Vec3 end = coin.position();
        mySequence = tweens::NewSequence();
        coin.gameObject().SetActive(true);
        coin.SetPosition(StartingPosition->position());
        auto fly = tweens::Move(coin, end, kFlyOut);
        fly->SetEase(platform::Ease::InSine).OnComplete(WhileAlive(this, [](CashCollectionControll& s) {
            s.FlyIn();
        }));
        mySequence->Append(fly).PrependInterval(static_cast<float>(i) * kRipple);
        ++index;
    }
}

void CashCollectionControll::FlyIn() {
    if (index1 >= transform().childCount()) return;
    engine::Transform& coin = transform().GetChild(index1);
    mySequence = tweens::NewSequence();
    auto fly = tweens::Move(coin, TargetPosition->position(), kFlyIn);
    fly->SetEase(platform::Ease::InSine).OnComplete(WhileAlive(this, [](CashCollectionControll& s) {
        s.PulseAndLand();
    }));
    // This wait comes on top of the outward one, so the gaps double: the coin at index 10 starts
    // out at 0.25 s, arrives at 0.60 s and waits another 0.25 s.
    mySequence->Append(fly)
        .Append(tweens::Scale(coin, Vec3(1), kFlyIn))
        .PrependInterval(static_cast<float>(index1) * kRipple);
    ++index1;
}

void CashCollectionControll::PulseAndLand() {
    engine::Transform& target = TargetPosition.get();
    target.SetLocalScale(Vec3(1.1f));
    tweens::Scale(target, Vec3(1), kPulse)->OnComplete(WhileAlive(this, [](CashCollectionControll& s) {
        s.Land();
    }));
}

void CashCollectionControll::Land() {
    const int coins = transform().childCount();
    if (index2 >= coins) return;
    engine::Transform& coin = transform().GetChild(index2);
    coin.gameObject().SetActive(false);
    // Back home, because the next FlyOut takes the coin's present position as its end point.
    if (auto* home = coin.gameObject().GetComponent<SaveCoinStartingPos>())
        coin.SetLocalPosition(home->StaringPos);
    ++index2;
    if (index2 >= coins - 1) {
        gameObject().SetActive(false);
        if (auto* audio = gameObject().GetComponent<engine::AudioSource>()) audio->Pause();
    }
    track::CallOn(Pack.get(), "AddCashUpdate", pricepercash);
}

void CashCollectionControll::PlaySound() { StartCoroutine(SoundLater()); }

engine::Routine CashCollectionControll::SoundLater() {
    // Whether the sound is playing is tested after the wait, so one started meanwhile is not
    // started again.
    co_await engine::Seconds{2};
    if (auto* audio = gameObject().GetComponent<engine::AudioSource>(); audio && !audio->isPlaying())
        audio->Play();
}

void CashCollectionControll::Deactive() {
    gameObject().SetActive(false);
    if (auto* audio = gameObject().GetComponent<engine::AudioSource>()) audio->Pause();
}

} // namespace track
