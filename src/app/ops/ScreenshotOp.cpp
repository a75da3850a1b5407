// screenshot: a PNG of the game as it stands, drawn off screen by the windowed game's renderer.
#if STUNT_HAS_RENDER
#include "app/automation/Automation.h"
#include "app/automation/Ops.h"
#include "engine/app/Screen.h"
#include "render/Photographer.h"

namespace app {
namespace {

// The screen's size and interface size for one picture, put back when it goes.
class ScreenFor {
public:
    ScreenFor(int width, int height, float interfaceScale)
        : width_(engine::Screen::width()), height_(engine::Screen::height()),
          interfaceScale_(engine::Screen::interfaceScale()) {
        engine::Screen::SetSize(width, height);
        engine::Screen::SetInterfaceScale(interfaceScale);
    }
    ~ScreenFor() {
        engine::Screen::SetSize(width_, height_);
        engine::Screen::SetInterfaceScale(interfaceScale_);
    }
    ScreenFor(const ScreenFor&) = delete;
    ScreenFor& operator=(const ScreenFor&) = delete;

private:
    int width_, height_;
    float interfaceScale_;
};

engine::Value Screenshot(Automation& a, const Args& args) {
    const std::string file = args.String("file");
    if (file.empty()) throw RequestError("'file' is empty");
    // At the size the game lays its interface out for (1920×1080 headless) unless asked; the
    // menu's photographs of the game leave the interface out.
    const int width = args.Has("width") ? static_cast<int>(args.Int("width", 16, 7680)) : engine::Screen::width();
    const int height =
        args.Has("height") ? static_cast<int>(args.Int("height", 16, 4320)) : engine::Screen::height();
    const bool interface = !args.Has("interface") || args.Bool("interface");
    // The interface is laid out for the picture's own size (a 4:3 picture gets the layout a 4:3
    // window gets) and, when asked, at an interface size of the display settings; both go back to
    // what they were once the picture is taken, so touches and later frames are unchanged.
    const float scale = args.Has("interfaceScale")
                            ? static_cast<float>(args.Number("interfaceScale", 0.5, 2))
                            : engine::Screen::interfaceScale();
    std::shared_ptr<void>& kept = a.KeptBy("screenshot");
    if (!kept) {
        try {
            kept = std::make_shared<render::Photographer>();
        } catch (const render::WindowError& e) {
            throw std::runtime_error(std::string("no OpenGL context to draw the picture in: ") + e.what());
        }
    }
    const ScreenFor picture(width, height, scale);
    static_cast<render::Photographer*>(kept.get())->Capture(file, width, height, interface);
    return {{"file", file}, {"width", width}, {"height", height}};
}

const OpRegistration kScreenshot{{"screenshot", {"file", "width", "height", "interface", "interfaceScale"}, Screenshot}};

} // namespace
} // namespace app
#endif
