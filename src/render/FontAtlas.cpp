/*
 * Builds the interface's fonts on a worker thread and hands the finished atlas to the first taker.
 * PrepareFontAtlas sets the future under the guard, the worker fills an atlas nothing else can
 * reach yet, and TakePreparedFontAtlas waits for it and moves it out.
 */
#include "render/FontAtlas.h"

#include "engine/app/StartupTimes.h"
#include "engine/core/Log.h"

#include <filesystem>
#include <future>
#include <mutex>

namespace render {
namespace {

constexpr const char* kFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

struct Prepared {
    std::mutex guard;
    bool started = false;
    std::future<std::unique_ptr<ImFontAtlas>> atlas;
};

Prepared& ThePrepared() {
    static Prepared prepared;
    return prepared;
}

} // namespace

void AddInterfaceFonts(ImFontAtlas& atlas) {
    const bool haveFont = std::filesystem::exists(kFontFile);
    if (!haveFont)
        engine::log::Warning("font ", kFontFile, " is missing (fonts-dejavu-core); using ImGui's own");
    // Pairs of first and last code point, ended by 0. The array is static because ImGui keeps the
    // pointer and reads it when the atlas is built, after this function has returned.
    static const ImWchar kRanges[] = {0x0020, 0x00FF, 0x2190, 0x21FF, 0x2600, 0x26FF, 0};
    for (const float size : kFontSizes) {
        ImFontConfig config;
        config.OversampleH = 2;
        config.SizePixels = size;
        if (haveFont)
            atlas.AddFontFromFileTTF(kFontFile, size, &config, kRanges);
        else
            atlas.AddFontDefault(&config);
    }
}

void PrepareFontAtlas() {
    Prepared& p = ThePrepared();
    const std::lock_guard lock(p.guard);
    if (p.started) return;
    // Stays true once the atlas is taken, so a later call does not build another.
    p.started = true;
    p.atlas = std::async(std::launch::async, [] {
        auto atlas = std::make_unique<ImFontAtlas>();
        AddInterfaceFonts(*atlas);
        // The GL back end uploads the RGBA form; converting it here spares the first frame that too.
        unsigned char* pixels = nullptr;
        int width = 0, height = 0;
        atlas->GetTexDataAsRGBA32(&pixels, &width, &height);
        return atlas;
    });
}

std::unique_ptr<ImFontAtlas> TakePreparedFontAtlas() {
    Prepared& p = ThePrepared();
    // Held through the wait: a second taker blocks, then finds the future empty and gets null.
    const std::lock_guard lock(p.guard);
    if (!p.atlas.valid()) return nullptr;
    const double start = engine::startup::Now();
    std::unique_ptr<ImFontAtlas> atlas = p.atlas.get();
    engine::startup::AddInside("waiting for the font atlas", engine::startup::Now() - start);
    return atlas;
}

} // namespace render
