// The display choices as stored and as the window takes them, and the colour-blind-safe palette.
#include "render/DisplaySettings.h"
#include "render/Palette.h"
#include "render/Window.h"

#include "engine/store/SettingsStore.h"

#include <gtest/gtest.h>

#include <functional>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace {

using render::DisplaySettings;
using Mode = DisplaySettings::Mode;

// Makes a fresh in-memory store the current one for as long as the scope lives. The end of a scope
// sets the current store to null instead of putting an earlier one back, so scopes must follow one
// another and not nest.
class StoreScope {
public:
    StoreScope() : store_(engine::SettingsStore::InMemory()) { engine::SetCurrentStore(store_.get()); }
    // Runs before store_ is destroyed, so the current store never points at a dead object.
    ~StoreScope() { engine::SetCurrentStore(nullptr); }
    engine::SettingsStore& operator*() { return *store_; }

private:
    std::unique_ptr<engine::SettingsStore> store_;
};

TEST(DisplaySettings, StoredChoicesAreReadWithinTheirRanges) {
    struct Case {
        const char* what;
        std::function<void(engine::SettingsStore&)> store;
        // In order: mode, width, height, vsync, interface scale, colour-blind-safe palette. An
        // empty {} stands for the struct's own defaults.
        DisplaySettings expected;
    };
    const Case cases[] = {
        {"nothing stored", [](engine::SettingsStore&) {}, {}},
        {"borderless at 1600 x 900 without vsync",
         [](engine::SettingsStore& s) {
             s.SetInt("DisplayMode", 1), s.SetInt("ResolutionWidth", 1600), s.SetInt("ResolutionHeight", 900);
             s.SetInt("Vsync", 0);
         },
         {Mode::Borderless, 1600, 900, false, 1, false}},
        {"an unknown mode, a tiny size, an oversized interface",
         [](engine::SettingsStore& s) {
             // Each value is brought into range on its own: mode 7 reads as Fullscreen, 20 x -5
             // becomes 640 x 360 and a scale of 4 drops to 1.25, while vsync, not stored here,
             // reads as on.
             s.SetInt("DisplayMode", 7), s.SetInt("ResolutionWidth", 20), s.SetInt("ResolutionHeight", -5);
             s.SetFloat("InterfaceScale", 4);
         },
         {Mode::Fullscreen, 640, 360, true, 1.25f, false}},
        {"a small interface and the safe palette",
         [](engine::SettingsStore& s) { s.SetFloat("InterfaceScale", 0.1f), s.SetInt("ColourPalette", 1); },
         {Mode::Window, 1280, 720, true, 0.75f, true}},
    };
    for (const Case& c : cases) {
        // A new store for each row, so keys written by one row can't leak into the next.
        StoreScope store;
        c.store(*store);
        EXPECT_EQ(render::StoredDisplaySettings(), c.expected) << c.what;
    }
}

TEST(DisplaySettings, TheWindowTakesTheModeTheSizeAndVsync) {
#if defined(__SANITIZE_ADDRESS__)
    // The system's GL driver keeps allocations to the end of the process, in a library no
    // suppression can name: the window's own memory is still checked, its driver's leaks are not.
    __lsan::ScopedDisabler driverAllocations;
#endif
    // Declared before the window and so destroyed after it: a store is current for the window's
    // whole life.
    StoreScope store;
    std::unique_ptr<render::Window> window;
    try {
        window = std::make_unique<render::Window>("display test", 800, 450, /*hidden=*/true);
    } catch (const render::WindowError& e) {
        // A machine that can't create the window skips the test instead of failing it.
        GTEST_SKIP() << "no off-screen OpenGL here: " << e.what();
    }
    const auto flags = [&] { return SDL_GetWindowFlags(window->handle()); };
    int w = 0, h = 0;

    window->Apply({Mode::Window, 1024, 576, false, 1, false});
    window->PointSize(w, h);
    EXPECT_EQ(w, 1024);
    EXPECT_EQ(h, 576);
    EXPECT_FALSE(window->vsync());
    EXPECT_EQ(window->mode(), Mode::Window);

    window->Apply({Mode::Borderless, 1024, 576, true, 1, false});
    EXPECT_EQ(window->mode(), Mode::Borderless);
    // The desktop fullscreen value holds the plain fullscreen bit plus one more, so the masked
    // flags are compared with the whole value; a non-zero check would also pass for exclusive
    // fullscreen.
    EXPECT_EQ(flags() & SDL_WINDOW_FULLSCREEN_DESKTOP, static_cast<Uint32>(SDL_WINDOW_FULLSCREEN_DESKTOP));

    // The size differs from the first windowed one, so going back to 1024 x 576 would fail.
    window->Apply({Mode::Window, 960, 540, true, 1, false});
    EXPECT_EQ(flags() & SDL_WINDOW_FULLSCREEN, 0u) << "back in a window";
    window->PointSize(w, h);
    EXPECT_EQ(w, 960);
    EXPECT_EQ(h, 540);
}

TEST(Palette, TheSafePaletteSwapsOnlyTheRedsAndGreens) {
    using V = engine::Vec4;
    struct Case {
        V in;
        bool changes;
    };
    const Case cases[] = {
        {V(1, 0.2f, 0.2f, 1), true},                                         // the time-over red
        {V(0.2f, 0.8f, 0.3f, 1), true},                                      // a won place's green
        {V(1, 1, 1, 1), false},                                              // white text
        {V(0.5f, 0.5f, 0.55f, 1), false}, {V(0.15f, 0.45f, 0.9f, 1), false}, // blue buttons
        {V(1, 0.85f, 0.2f, 1), false},                                       // gold
    };
    for (const Case& c : cases) {
        // Both states are checked for each colour: switched off, it must come back exactly as
        // given; switched on, it may differ only where the row says so, and its alpha never.
        render::SetColourBlindSafe(false);
        EXPECT_EQ(render::PaletteColour(c.in), c.in);
        render::SetColourBlindSafe(true);
        const V out = render::PaletteColour(c.in);
        EXPECT_EQ(out != c.in, c.changes) << c.in.x << " " << c.in.y << " " << c.in.z;
        EXPECT_EQ(out.w, c.in.w);
    }
    // Red and green, once swapped, differ in blue as well: told apart without red-green vision.
    EXPECT_GT(std::abs(render::PaletteColour(cases[0].in).z - render::PaletteColour(cases[1].in).z), 0.5f);
    // The switch is shared state that outlives the test, and the loop leaves it on for the
    // comparison above; turning it off keeps later tests in this process on the normal colours.
    render::SetColourBlindSafe(false);
}

} // namespace
