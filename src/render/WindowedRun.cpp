#include "render/WindowedRun.h"

#include "engine/app/Application.h"
#include "engine/app/StartupTimes.h"
#include "engine/app/XdgOpen.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/media/RenderSettings.h"
#include "platform/Platform.h"
#include "render/DesktopNotifier.h"
#include "render/Display.h"
#include "render/FontAtlas.h"
#include "render/FramePacer.h"
#include "render/FrontEnd.h"
#include "render/SteadyHeap.h"

#include <SDL.h>

#include <algorithm>

namespace render {
namespace {

// The windowed loop's figures for its closing log line. The first frame (the level's start-up:
// loading, meshes, shader compilation) is reported on its own so the rates describe play.
struct RunFigures {
    long long frames = 0;
    double firstFrameSeconds = 0;
    double seconds = 0;     // wall time of the frames after the first
    double busySeconds = 0; // of which the game and the renderer worked (no pacing or vsync)
    long long drawCalls = 0;
    long long instances = 0;
    long long triangles = 0;
    long long shadowTriangles = 0;
};

constexpr int kDefaultFrameRate = 60;

} // namespace

int RunWindowed(engine::Engine& engine, const WindowedOptions& options) {
    if (!DisplayAvailable()) {
        engine::log::Error(NoDisplayMessage());
        return kExitNoDisplay;
    }
    KeepFreedMemoryForReuse();
    PrepareFontAtlas(); // while the window and the GL context come up
    std::unique_ptr<FrontEnd> frontEnd;
    try {
        frontEnd = std::make_unique<FrontEnd>(engine);
    } catch (const WindowError& e) {
        engine::log::Error(e.what(), ". ", NoDisplayMessage());
        return kExitNoDisplay;
    }
    engine::Application::SetLinkOpener(engine::OpenWithXdgOpen);
    engine.AddSystem(*frontEnd, /*first=*/true); // its devices are read before a run recorder looks
    // Taken out again on every way out, a frame's exception too (a shader the driver refuses): the
    // engine outlives this run, and its teardown must not call into a front end that is gone.
    struct Detach {
        engine::Engine& engine;
        FrontEnd& frontEnd;
        ~Detach() { engine.RemoveSystem(frontEnd); }
    } detach{engine, *frontEnd};
    frontEnd->SetSpectating(static_cast<bool>(options.advance));
    DesktopNotifier notifier;
    platform::LocalNotifications& reminders = platform::Platform::Current().notifications();
    reminders.SetPresenter(&notifier);
    struct Unset {
        platform::LocalNotifications& reminders;
        ~Unset() { reminders.SetPresenter(nullptr); }
    } unset{reminders};

    const std::uint64_t ticksPerSecond = SDL_GetPerformanceFrequency();
    FramePacer pacer(ticksPerSecond);
    RunFigures figures;
    std::uint64_t last = SDL_GetPerformanceCounter();
    const std::uint64_t start = last;
    std::uint64_t firstFrameDone = start;
    int exitCode = 0;
    for (;;) {
        const bool lastFrame = options.frames && figures.frames + 1 >= *options.frames;
        const bool closing = frontEnd->closeRequested() || engine::Application::quitRequested();
        if (!options.screenshot.empty() && (lastFrame || closing))
            frontEnd->RequestScreenshot(options.screenshot);
        if (options.frames && figures.frames >= *options.frames) break;

        const std::uint64_t now = SDL_GetPerformanceCounter();
        const double dt = static_cast<double>(now - last) / static_cast<double>(ticksPerSecond);
        last = now;
        const double frameTime = options.frameTime     ? *options.frameTime
                                 : figures.frames == 0 ? 1.0 / kDefaultFrameRate
                                                       : dt;
        if (options.advance)
            options.advance(*frontEnd, frameTime);
        else
            engine.Frame(frameTime);
        if (figures.frames == 0) engine::startup::Mark("first frame");
        frontEnd->Present();
        if (!frontEnd->screenshotError().empty()) exitCode = 1;
        const std::uint64_t done = SDL_GetPerformanceCounter();
        if (++figures.frames == 1) {
            engine::startup::Mark("its swap");
            engine::startup::Report();
            frontEnd->StartSound();
            // Play is timed from here: opening the sound device (up to a tenth of a second
            // without a sound server) belongs to the start, not to the frames after it.
            firstFrameDone = SDL_GetPerformanceCounter();
            figures.firstFrameSeconds =
                static_cast<double>(done - start) / static_cast<double>(ticksPerSecond);
        } else {
            figures.drawCalls += frontEnd->lastFrame().drawCalls;
            figures.instances += frontEnd->lastFrame().instances;
            figures.triangles += frontEnd->lastFrame().triangles;
            figures.shadowTriangles += frontEnd->lastFrame().shadowTriangles;
            figures.busySeconds += static_cast<double>(done - now) / static_cast<double>(ticksPerSecond);
        }
        if (closing) break; // the closing frame (and its screenshot) has been drawn

        // Vsync paces the swap when the driver has it; otherwise wait for the frame's slot.
        const int target = engine::Application::targetFrameRate() > 0 ? engine::Application::targetFrameRate()
                                                                      : kDefaultFrameRate;
        pacer.SetTargetRate(frontEnd->window().vsync() && target >= kDefaultFrameRate ? 0 : target);
        if (const std::uint64_t wait = pacer.WaitTicks(done); wait > 0)
            SDL_Delay(static_cast<Uint32>(wait * 1000 / ticksPerSecond));
    }
    figures.seconds = static_cast<double>(SDL_GetPerformanceCounter() - firstFrameDone) /
                      static_cast<double>(ticksPerSecond);

    engine::Application::SetLinkOpener(nullptr);
    const double frames = static_cast<double>(std::max(1LL, figures.frames - 1));
    engine::log::Info("windowed run: ", figures.frames, " frames at ",
                      engine::QualitySettings::LevelName(engine::QualitySettings::GetQualityLevel()),
                      " quality; the first (start-up) took ",
                      1000.0 * figures.firstFrameSeconds, " ms, the other ", figures.frames - 1, " ",
                      figures.seconds, " s (", frames / std::max(1e-9, figures.seconds), " fps paced); ",
                      1000.0 * figures.busySeconds / frames, " ms of work per frame (",
                      frames / std::max(1e-9, figures.busySeconds), " fps unpaced); ",
                      static_cast<double>(figures.drawCalls) / frames, " draw calls and ",
                      static_cast<double>(figures.instances) / frames, " shapes per frame, ",
                      static_cast<double>(figures.triangles) / frames, " triangles drawn and ",
                      static_cast<double>(figures.shadowTriangles) / frames, " into the shadow map");
    return exitCode;
}

} // namespace render
