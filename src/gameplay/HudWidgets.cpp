/*
 * Drives four independent pieces of the driving HUD. The opening countdown runs as a coroutine and
 * then swaps its label for the gameplay panel, the time-over check polls the level timer each
 * frame, and two small behaviours hide their own object, one after a delay and one at once in a
 * single mode.
 */
#include "gameplay/HudWidgets.h"

#include "gameplay/TimerCountDown.h"

#include "engine/ui/Text.h"
#include "state/GameTypes.h"
#include "state/GlobalConstant.h"

namespace gameplay {

using engine::At;
namespace {
const engine::Vec4 kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kYellow{1, 0.92f, 0.016f, 1};
} // namespace

const engine::TypeInfo<CounterTime> CounterTime::type{
    "CounterTime",
    engine::Fields{{"count", &CounterTime::count},
                   {"countDown", &CounterTime::countDown},
                   {"gamePlayPannel", &CounterTime::gamePlayPannel}},
    engine::Operations{{"DeactiveCounter", &CounterTime::DeactiveCounter}}};

void CounterTime::Start() {
    countDown->color = kRed;
    StartCoroutine(Count());
}

// With count at 3, the label turns to 2 in yellow after one second, 1 in green after two and GO
// after three. Until the first wait ends it keeps the text it already had, coloured red by Start.
// A count of zero or less goes straight to GO.
engine::Routine CounterTime::Count() {
    while (count > 0) {
        co_await engine::Seconds{1};
        --count;
        if (count <= 0) break;
        countDown->text = std::to_string(count);
        // Counts of 3 and above keep the colour the label already has.
        countDown->color = count == 1 ? kGreen : count == 2 ? kYellow : countDown->color;
    }
    countDown->text = "GO";
    countDown->color = kGreen;
    Invoke(&CounterTime::DeactiveCounter, 0.2f);
}

void CounterTime::DeactiveCounter() {
    countDown->enabled = false;
    gamePlayPannel->SetActive(true);
}

const engine::TypeInfo<timeovertex> timeovertex::type{
    "timeovertex", engine::Fields{{"text", &timeovertex::text}, {"once", &timeovertex::once}}};

void timeovertex::Update() {
    if (state::GlobalConstant::modeno == state::kParking || once) return;
    auto* timer = At(text, 0, "timeovertex.text")->GetComponent<TimerCountDown>();
    // A race hides its timer (it has none): its time never runs out.
    if (!timer || !timer->isActiveAndEnabled() || timer->totalTime > 0) return;
    At(text, 1, "timeovertex.text")->transform().SetLocalScale({1, 1, 1});
    At(text, 2, "timeovertex.text")->SetActive(false);
}

const engine::TypeInfo<Skipbtn> Skipbtn::type{"Skipbtn", engine::Fields{{"time", &Skipbtn::time}}};

// Each enabling starts a new wait, so the button can be shown again later.
void Skipbtn::OnEnable() { StartCoroutine(HideLater()); }

engine::Routine Skipbtn::HideLater() {
    co_await engine::Seconds{static_cast<double>(time)};
    gameObject().SetActive(false);
}

const engine::TypeInfo<Skipbtndisable> Skipbtndisable::type{"Skipbtndisable"};

void Skipbtndisable::OnEnable() {
    if (state::GlobalConstant::modeno == state::kGtaMegaRamp) gameObject().SetActive(false);
}

} // namespace gameplay
