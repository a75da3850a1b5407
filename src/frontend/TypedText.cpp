/*
 * Types texts on screen piece by piece and chains the steps that follow. TypeInto is the shared
 * coroutine behind the story line, the revive message and the plain label; it only appends, so
 * whoever reuses a text field must clear it first. The revive message goes on to reset the run and
 * hide itself. The race opening types nothing here: it uses timed calls to swap the waiting panel
 * for the controls and then start the camera step.
 */
#include "frontend/TypedText.h"

#include "gameplay/GameManager.h"
#include "engine/ui/InterfaceSounds.h"

#include "engine/core/Log.h"
#include "engine/media/Animator.h"
#include "engine/media/AudioSource.h"
#include "engine/ui/Text.h"
#include "state/GameTypes.h"
#include "state/GlobalConstant.h"

namespace frontend {

// The text is taken by value because the coroutine goes on after the caller's string may be gone.
// The target is held by reference and must outlive the typing.
engine::Routine TypeInto(engine::ui::Text& target, std::string text, double delay) {
    target.text.reserve(target.text.size() + text.size());
    for (std::size_t i = 0; i < text.size();) {
        std::size_t n = 1; // a whole UTF-8 sequence at a time
        // Continuation bytes have the form 10xxxxxx, so they are gathered with their lead byte.
        // For "é", bytes C3 A9, A9 & C0 is 80, n becomes 2 and both bytes are added together; half
        // a character is never displayed.
        while (i + n < text.size() && (static_cast<unsigned char>(text[i + n]) & 0xC0) == 0x80)
            ++n;
        target.text.append(text, i, n);
        i += n;
        co_await engine::Seconds{delay};
    }
}

const engine::TypeInfo<storywite> storywite::type{
    "storywite", engine::Fields{{"mystring", &storywite::mystring}, {"storytext", &storywite::storytext}}};

void storywite::Start() {
    const std::string& line =
        engine::At(mystring, gameplay::GameManager::instance->currentLevel, "storywite.mystring");
    StartCoroutine(frontend::TypeInto(storytext.get(), line, 0.01));
}

const engine::TypeInfo<writetext> writetext::type{
    "writetext", engine::Fields{{"mystring", &writetext::mystring}, {"storytext", &writetext::storytext}},
    engine::Operations{{"ResetPoint", &writetext::ResetPoint}, {"Off", &writetext::Off}}};

void writetext::OnEnable() { StartCoroutine(Run()); }

engine::Routine writetext::Run() {
    // The wait is at least a frame per character, so length and frame rate set the pace: 200
    // characters need 1 s by the delay alone, but about 3.3 s at 60 frames a second.
    co_await frontend::TypeInto(storytext.get(), mystring, 0.005);
    // The finished message stays readable for a second before the run is reset; Off follows half a
    // second after a successful reset.
    Invoke(&writetext::ResetPoint, 1.0f);
}

// The reset of the level run belongs to the controller's revive road; it is reached through its
// operation table, so a controller without it is a reported failure rather than a crash.
void writetext::ResetPoint() {
    try {
        gameplay::GameManager& gm = gameplay::GameManager::instance.get();
        const engine::Operation* reset = gameplay::GameManager::type.FindOperation("ResetGame");
        if (!reset) throw engine::BadValue("GameManager has no ResetGame");
        reset->Call(gm, nullptr);
    } catch (const std::exception& e) {
        engine::log::Error("writetext: the level reset failed: ", e.what());
        // Leaves without scheduling Off, so after a failed reset the message stays up.
        return;
    }
    Invoke(&writetext::Off, 0.5f);
}

void writetext::Off() {
    if (auto* animator = gameObject().GetComponent<engine::Animator>()) animator->enabled = false;
    // Cleared because TypeInto appends: the next showing would otherwise continue after the old
    // message.
    storytext->text.clear();
    gameObject().SetActive(false);
}

const engine::TypeInfo<writetext2> writetext2::type{
    "writetext2", engine::Fields{{"mystring", &writetext2::mystring}, {"storytext", &writetext2::storytext}}};

void writetext2::OnEnable() { StartCoroutine(frontend::TypeInto(storytext.get(), mystring, 0.002)); }

void writetext2::OnDisable() {
    // The text object may already be gone when this runs, hence the check.
    if (engine::ui::Text* text = storytext.getOrNull()) text->text.clear();
}

const engine::TypeInfo<writetext1> writetext1::type{
    "writetext1",
    engine::Fields{{"storytext", &writetext1::storytext},
                   {"nullOnStart", &writetext1::nullOnStart},
                   {"Controls", &writetext1::Controls},
                   {"button", &writetext1::button},
                   {"AudioSource", &writetext1::AudioSource},
                   {"Skipbtns", &writetext1::Skipbtns},
                   {"WaitingPanel", &writetext1::WaitingPanel}},
    engine::Operations{{"Skipbtn", &writetext1::Skipbtn},
                       {"ResetPoint", &writetext1::ResetPoint},
                       {"NextStep", &writetext1::NextStep},
                       {"CamActive", &writetext1::CamActive}}};

void writetext1::OnEnable() {
    if (state::GlobalConstant::modeno == state::kRace) {
        // Scaled to nothing instead of deactivated, so the object is out of sight but still active
        // while its timed calls are pending. NextStep comes at 5.25 s and CamActive a second
        // later, 6.25 s after opening.
        transform().SetLocalScale({0, 0, 0});
        WaitingPanel->SetActive(true);
        Invoke(&writetext1::NextStep, 5.25f);
    } else {
        // Outside a race there is nothing to wait for: the controls appear at once and the panel
        // closes.
        Controls->SetActive(true);
        gameObject().SetActive(false);
    }
}

void writetext1::Start() {
    if (nullOnStart) storytext->text.clear();
}

void writetext1::Skipbtn() {
    AudioSource->Stop();
    engine::ui::InterfaceSounds::Click();
    gameObject().SetActive(false);
}

void writetext1::ResetPoint() {
    Skipbtns->SetActive(false);
    button->SetActive(true);
    engine::ui::InterfaceSounds::Click();
}

void writetext1::NextStep() {
    Controls->SetActive(true);
    WaitingPanel->SetActive(false);
    Invoke(&writetext1::CamActive, 1.0f);
}

void writetext1::CamActive() { gameplay::GameManager::instance->followtime(); }

} // namespace frontend
