/*
 * Wraps one ImGui context and its OpenGL back end so that text and shapes can be drawn in window
 * pixels. The constructor settles the fonts before starting the back end, and the destructor takes
 * them down in reverse. BeginFrame fetches the background draw list, Text and callers of list()
 * append to it, and EndFrame renders it and clears the pointer, so drawing belongs strictly
 * between those two calls.
 */
#include "render/UiPainter.h"

#include "engine/app/StartupTimes.h"
#include "engine/core/Log.h"
#include "render/FontAtlas.h"

#include <backends/imgui_impl_opengl3.h>

namespace render {

UiPainter::UiPainter() : atlas_(TakePreparedFontAtlas()) {
    IMGUI_CHECKVERSION();
    context_ = ImGui::CreateContext(atlas_.get());
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr; // nothing is written outside the data folder
    io.LogFilename = nullptr;
    // Without a prepared atlas the context owns a fresh one, and its fonts must be added before
    // the first frame.
    if (!atlas_) AddInterfaceFonts(*io.Fonts);
    // Slot i must hold the font baked at kFontSizes[i], because FontFor looks up both arrays with
    // one index.
    for (std::size_t i = 0; i < fonts_.size(); ++i)
        fonts_[i] = io.Fonts->Fonts[static_cast<int>(i)];
    if (!ImGui_ImplOpenGL3_Init("#version 330 core"))
        engine::log::Warning("ImGui OpenGL back end did not start");
}

UiPainter::~UiPainter() {
    ImGui_ImplOpenGL3_Shutdown();
    ImGui::DestroyContext(context_);
}

void UiPainter::BeginFrame(int width, int height, float deltaSeconds) {
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(static_cast<float>(width), static_cast<float>(height));
    io.DeltaTime = deltaSeconds > 0 ? deltaSeconds : 1.0f / 60.0f;
    const bool firstUpload = io.Fonts->TexID == ImTextureID{};
    const double start = firstUpload ? engine::startup::Now() : 0;
    ImGui_ImplOpenGL3_NewFrame(); // the first time: the font atlas (built unless prepared) and its upload
    if (firstUpload) engine::startup::AddInside("font atlas", engine::startup::Now() - start);
    ImGui::NewFrame();
    list_ = ImGui::GetBackgroundDrawList();
}

int UiPainter::EndFrame() {
    ImGui::Render();
    ImDrawData* data = ImGui::GetDrawData();
    ImGui_ImplOpenGL3_RenderDrawData(data);
    int draws = 0;
    for (int i = 0; i < data->CmdListsCount; ++i)
        draws += data->CmdLists[i]->CmdBuffer.Size;
    list_ = nullptr;
    return draws;
}

ImFont* UiPainter::FontFor(float pixelSize) const {
    // Takes the first size in table order that reaches 90% of the request: 40 pixels accepts 36 or
    // more. A request beyond them all gets the last font, enlarged.
    for (std::size_t i = 0; i < kFontSizes.size(); ++i)
        if (kFontSizes[i] >= pixelSize * 0.9f) return fonts_[i];
    return fonts_.back();
}

ImVec2 UiPainter::MeasureText(std::string_view text, float pixelSize) const {
    return FontFor(pixelSize)->CalcTextSizeA(pixelSize, 1e9f, 0, text.data(), text.data() + text.size());
}

void UiPainter::Text(std::string_view text, ImVec2 min, ImVec2 max, float pixelSize, ImU32 color,
                     int horizontal, int vertical, bool wrap) {
    if (text.empty() || pixelSize < 1) return;
    ImFont* font = FontFor(pixelSize);
    const float wrapWidth = wrap ? max.x - min.x : 0;
    const char* begin = text.data();
    const char* end = begin + text.size();
    const ImVec2 size = font->CalcTextSizeA(pixelSize, 1e9f, wrapWidth, begin, end);
    ImVec2 at = min;
    if (horizontal == 0)
        at.x = (min.x + max.x - size.x) * 0.5f;
    else if (horizontal > 0)
        at.x = max.x - size.x;
    if (vertical == 0)
        at.y = (min.y + max.y - size.y) * 0.5f;
    else if (vertical > 0)
        at.y = max.y - size.y;
    // One letter height of slack on each side keeps slight overhang from being cut.
    const ImVec4 clip(min.x - pixelSize, min.y - pixelSize, max.x + pixelSize, max.y + pixelSize);
    list_->AddText(font, pixelSize, at, color, begin, end, wrapWidth, &clip);
}

} // namespace render
