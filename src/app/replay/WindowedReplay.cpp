/*
 * Runs a recording in the window by turning real time into whole recorded frames. On each pass of
 * the window loop, Advance adds the elapsed time, scaled by the chosen speed, to a debt and pays
 * it off with engine frames of the recorded lengths. The speed thus changes how many frames run
 * per pass, never their length, which keeps the state hashes comparable. Once the recording ends
 * or a difference is found, the game goes on in real time, and the verdict decides the exit code.
 */
#include "app/replay/WindowedReplay.h"

#if STUNT_HAS_RENDER

#include "app/CommandLine.h"
#include "app/Game.h"
#include "app/replay/ReplayRun.h"
#include "engine/app/Application.h"
#include "engine/content/Resources.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "render/FrontEnd.h"
#include "render/ReplayKeys.h"
#include "render/WindowedRun.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>

namespace app::replay {
namespace {

constexpr std::array<double, 5> kSpeeds{0.25, 0.5, 1, 2, 4};
// Index of 1x in kSpeeds; it has to move if speeds are added before it.
constexpr std::size_t kNormalSpeed = 2;
constexpr double kMostBehind = 0.25; // seconds of recorded time a slow window may owe at once

// The line of keys over the picture, on a canvas of its own above the game's.
engine::ui::Text* KeysLine() {
    const engine::Value look = {
        {"objects",
         engine::Value::array(
             {{{"name", "ReplayControls"},
               {"layer", "UI"},
               {"components",
                engine::Value::array({{{"type", "RectTransform"}},
                                      {{"type", "Canvas"}, {"referenceResolution", {1920, 1080}}, {"sortingOrder", 50}}})},
               {"children",
                engine::Value::array({{{"name", "Keys"},
                                       {"layer", "UI"},
                                       {"transform", {{"position", {0, -205, 0}}}},
                                       {"components",
                                        engine::Value::array({{{"type", "RectTransform"},
                                                               {"anchorMin", {0.5, 1}},
                                                               {"anchorMax", {0.5, 1}},
                                                               {"sizeDelta", {1800, 50}}},
                                                              {{"type", "Text"}, {"fontSize", 34}, {"alignment", 4}}})}}})}}})}};
    const auto prefab =
        std::make_shared<const engine::ContentDocument>(engine::ContentDocument{"<replay controls>", look});
    engine::GameObject& panel = engine::Instantiate(prefab);
    // Returns the text of the panel's first child, so "Keys" must stay the first entry under
    // "children".
    engine::Engine::Current().DontDestroyOnLoad(panel); // a run that loads a scene keeps it
    return panel.transform().GetChild(0).gameObject().GetComponent<engine::ui::Text>();
}

// Plays the recording on at the chosen speed, one engine frame per recorded frame, and keeps
// the keys line up to date.
class Playback {
public:
    // Building the replayer joins it to the engine and fixes its start time, so a Playback is made
    // once the level is loaded and before a frame is run.
    explicit Playback(ReplaySetup& setup)
        : setup_(setup), replayer_(setup.game().engine(), setup.recording()), keys_(KeysLine()) {
        Show();
    }

    void Advance(render::FrontEnd& front, double realTime) {
        engine::Engine& engine = setup_.game().engine();
        int frames = 0;
        if (!paused_ && !over()) {
            // The cap keeps a long stall from causing a burst of frames. It scales with the speed:
            // at 2x, a stall of 1 s would owe 2 s but is cut to 0.25 * 2 = 0.5 s.
            owed_ = std::min(owed_ + realTime * kSpeeds[speed_], kMostBehind * kSpeeds[speed_]);
            // Only the last frame of a batch is drawn: the others would never be seen.
            engine.RemoveSystem(front);
            while (!over() && owed_ >= replayer_.NextFrameTime()) {
                const double dt = replayer_.NextFrameTime();
                owed_ -= dt;
                // With 0.5 s owed and frames of 0.125 s, four frames run and leave 0.375, 0.25,
                // 0.125 and 0; only the fourth leaves less than a frame, so only it is drawn.
                if (owed_ < dt) engine.AddSystem(front); // the batch's last frame
                engine.Frame(dt);
                ++frames;
                // Asked after every frame, so that the final hash is compared before any frame
                // past the recording changes the state. A non-empty answer also ends the loop
                // through over().
                verdict_ = setup_.Verdict(replayer_);
            }
            // Needed as well when no frame was due or the run ended before the batch's last frame,
            // since the front end was taken out above.
            engine.AddSystem(front);
        }
        // Waits for a pass in which no recorded frame ran, so the pass that plays the last one
        // does not add a live frame on top.
        if (!paused_ && over() && frames == 0) {
            engine.Frame(realTime); // past the recording the game carries on: the finish plays out
            ++frames;
        }
        if (frames == 0) { // paused, or the time owed is short of a frame: the picture is drawn again
            // No engine frame ran to call these, so they are called directly and the window keeps
            // responding.
            front.PollInput();
            front.Render();
        }
        const render::ReplayKeys::Presses pressed = input_.Poll();
        // The end of the replay comes without a key press, so it is noticed by comparing with what
        // Show last displayed.
        bool changed = over() != shownOver_;
        if (pressed.pause) paused_ = !paused_, changed = true;
        // speed_ is unsigned, so the check at 0 also prevents a wrap to a huge index.
        if (pressed.slower && speed_ > 0) --speed_, changed = true;
        if (pressed.faster && speed_ + 1 < kSpeeds.size()) ++speed_, changed = true;
        if (pressed.quit) engine::Application::Quit();
        if (changed) Show();
    }

    const std::string& verdict() const { return verdict_; }
    bool done() const { return replayer_.done(); }

private:
    // Ends the recorded part either when its frames are used up or at the first difference,
    // whichever comes first.
    bool over() const { return replayer_.done() || !verdict_.empty(); }

    void Show() {
        shownOver_ = over();
        engine::ui::Text* keys = keys_.getOrNull();
        // The text is held by a reference that can come up empty, in which case playback goes on
        // without the line.
        if (!keys) return;
        char speed[16];
        std::snprintf(speed, sizeof speed, "%gx", kSpeeds[speed_]);
        // The verdict goes first because a replay can be done and still have failed on its final
        // hash. The speed range in the last text is written out by hand and must follow kSpeeds.
        if (!verdict_.empty())
            keys->text = "REPLAY: " + verdict_ + "   ESC quit";
        else if (replayer_.done())
            keys->text = "END OF THE REPLAY: it played out as recorded   ESC quit";
        else
            keys->text = std::string("REPLAY ") + (paused_ ? "PAUSED " : "") + speed +
                         "   SPACE pause   LEFT RIGHT speed 0.25x-4x   ESC quit";
    }

    ReplaySetup& setup_;
    RunReplayer replayer_;
    engine::Ref<engine::ui::Text> keys_;
    render::ReplayKeys input_;
    std::string verdict_;
    // Recorded seconds due but not yet played. The remainder carries over between passes: at
    // 0.25x, passes of 0.016 s add 0.004 s each, so a 0.02 s frame runs about every fifth pass.
    double owed_ = 0;
    std::size_t speed_ = kNormalSpeed;
    bool paused_ = false, shownOver_ = false;
};

} // namespace

int RunWindowedReplay(const Options& options) {
    const std::string name = options.replay;
    try {
        ReplaySetup setup(options);
        // Declared after setup so that it is destroyed first: the replayer leaves the engine in
        // its destructor and needs the game still alive.
        Playback playback(setup);
        render::WindowedOptions windowed;
        windowed.screenshot = options.screenshot;
        // A negative limit means none is set, and the window's own default stays.
        if (const long long limit = setup.game().FrameLimit(); limit >= 0) windowed.frames = limit;
        windowed.advance = [&](render::FrontEnd& front, double realTime) { playback.Advance(front, realTime); };
        const int code = render::RunWindowed(setup.game().engine(), windowed);
        // A difference overrides the window's exit code. If the window is closed earlier, the
        // verdict is still empty and that code is returned.
        if (!playback.verdict().empty()) {
            engine::log::Error("replay ", name, ": ", playback.verdict());
            return 1;
        }
        return code;
    } catch (const ReplayError& e) {
        engine::log::Error("replay: ", e.what());
        return 1;
    }
}

} // namespace app::replay

#endif
