// The driving HUD of every game type, laid out at the window shapes and interface sizes a player
// can choose: no two pieces a player sees lie over one another, and none runs off the screen.
// Labels count by the letters they draw (measured with the game's font), not their rectangles.
#include "GameplayFixture.h"

#include "engine/app/Screen.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiWalk.h"
#include "state/StoredKeys.h"

#include <imgui.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using engine::Vec2;
using engine::ui::Rect;

constexpr const char* kFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr float kMeasuredAt = 64; // the font is baked once; widths scale with the size
constexpr float kGap = 6;         // canvas units two pieces keep apart, so they do not touch

// The letters of a label as the renderer draws them: wrapped at the rectangle's width, placed by
// the alignment, in the rectangle's scale.
class Letters {
public:
    Letters() {
        font_ = std::filesystem::exists(kFontFile) ? atlas_.AddFontFromFileTTF(kFontFile, kMeasuredAt)
                                                   : atlas_.AddFontDefault();
        atlas_.Build();
    }

    Rect Ink(const engine::ui::Text& text, const Rect& box, float scale) const {
        const float size = static_cast<float>(text.fontSize) * scale;
        const float wrap = box.size.x;
        const std::string& s = text.text;
        const ImVec2 m = font_->CalcTextSizeA(size, 1e9f, wrap, s.data(), s.data() + s.size());
        const int a = static_cast<int>(text.alignment);
        const int horizontal = a % 3 - 1, vertical = a / 3 - 1; // upper is 1 step from the top
        const Vec2 size2(std::min(m.x, box.size.x), m.y);
        Vec2 min = box.min;
        min.x += (box.size.x - size2.x) * (horizontal + 1) / 2.0f;
        // Canvas y grows up: an upper label hangs from the box's top.
        min.y += (box.size.y - size2.y) * (1 - vertical) / 2.0f;
        return {min, size2};
    }

private:
    ImFontAtlas atlas_;
    ImFont* font_ = nullptr;
};

struct Piece {
    std::string path;
    const engine::GameObject* object;
    Rect box;
};

bool Apart(const Rect& a, const Rect& b) {
    return a.max().x + kGap <= b.min.x || b.max().x + kGap <= a.min.x || a.max().y + kGap <= b.min.y ||
           b.max().y + kGap <= a.min.y;
}

bool Below(const engine::GameObject& inner, const engine::GameObject& outer) {
    for (const engine::Transform* t = inner.transform().parent(); t; t = t->parent())
        if (&t->gameObject() == &outer) return true;
    return false;
}

std::vector<std::string> Steps(const std::string& path) {
    std::vector<std::string> out;
    std::stringstream in(path);
    for (std::string step; std::getline(in, step, '/');)
        if (!step.empty()) out.push_back(step);
    return out;
}

// Pieces drawn over one another on purpose, with what they hold: a backdrop and what stands on it,
// or the same piece for the two control layouts in one place.
bool Layered(const Piece& a, const Piece& b) {
    static const std::set<std::pair<std::string, std::string>> kLayers = {
        {"ButtonsLayout", "LeftButton"}, {"ButtonsLayout", "RightButton"}, {"WheelLayout", "SteeringWheel"},
        {"NitroBar", "NitroBar1"},       {"NitroBar", "NitroLabel"},       {"NitroBar1", "NitroLabel"},
        {"NitroButton", "NitroButton1"},
    };
    for (const std::string& x : Steps(a.path))
        for (const std::string& y : Steps(b.path))
            if (kLayers.count({x, y}) || kLayers.count({y, x})) return true;
    return false;
}

std::string Describe(const Rect& r) {
    std::ostringstream out;
    out << "[" << r.min.x << ".." << r.max().x << " x " << r.min.y << ".." << r.max().y << "]";
    return out.str();
}

class HudLayout : public gameplay_test::GameplayTest {
protected:
    // Every image and label of the gameplay screen's canvas a player sees at the screen's size now
    // (full-screen veils and effects aside), with labels by their letters.
    std::vector<Piece> Pieces(const Letters& letters) {
        auto& canvas = *Find("Canvas").GetComponent<engine::ui::Canvas>();
        const Vec2 screen = canvas.size();
        std::vector<Piece> out;
        std::vector<std::string> names;
        engine::ui::WalkCanvas(canvas, [&](const engine::ui::UiNode& node) {
            names.resize(static_cast<std::size_t>(node.depth));
            names.push_back(node.object.name);
            std::string path;
            for (const std::string& n : names)
                path += "/" + n;
            const Rect bounds = node.frame.CanvasBounds();
            if (bounds.size.x <= 0.5f || bounds.size.y <= 0.5f) return false; // scaled to nothing
            if (bounds.size.x >= screen.x * 0.9f && bounds.size.y >= screen.y * 0.9f) return true;
            const auto* image = node.object.GetComponent<engine::ui::Image>();
            const auto* text = node.object.GetComponent<engine::ui::Text>();
            if (image && image->isActiveAndEnabled() && !image->sprite.empty() && image->color.w > 0.01f)
                out.push_back({path, &node.object, bounds});
            if (text && text->isActiveAndEnabled() && !text->text.empty() && text->color.w > 0.01f) {
                const float scale = bounds.size.y / std::max(node.frame.local.size.y, 1e-3f);
                out.push_back({path, &node.object, letters.Ink(*text, bounds, scale)});
            }
            return true;
        });
        return out;
    }

    // The faults of the layout at one screen size and interface size.
    std::vector<std::string> Faults(const Letters& letters) {
        auto& canvas = *Find("Canvas").GetComponent<engine::ui::Canvas>();
        const Rect screen{{0, 0}, canvas.size()};
        const std::vector<Piece> pieces = Pieces(letters);
        std::vector<std::string> faults;
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            const Piece& a = pieces[i];
            const Rect& r = a.box;
            if (r.min.x < -0.5f || r.min.y < -0.5f || r.max().x > screen.size.x + 0.5f ||
                r.max().y > screen.size.y + 0.5f)
                faults.push_back(a.path + " " + Describe(r) + " runs off the screen " + Describe(screen));
            for (std::size_t j = i + 1; j < pieces.size(); ++j) {
                const Piece& b = pieces[j];
                if (a.object == b.object || Below(*a.object, *b.object) || Below(*b.object, *a.object) ||
                    Layered(a, b) || Apart(a.box, b.box))
                    continue;
                faults.push_back(a.path + " " + Describe(a.box) + " meets " + b.path + " " + Describe(b.box));
            }
        }
        return faults;
    }
};

struct LevelRun {
    const char* what;
    int type, submode, level, vehicle;
};

// Each game type with its own HUD: the race's place and progress instead of a clock, the counting
// clock of free drive, parking without the gift, the monster truck, the stunt types' long level
// lines; each with both steering layouts.
TEST_F(HudLayout, NoTwoPiecesMeetAtAnyWindowShapeAndInterfaceSize) {
    const Letters letters;
    const LevelRun runs[] = {
        {"career", 0, 0, 4, 0},     {"race", 2, 4, 2, 0},     {"free drive", 1, 0, 0, 0},
        {"mega ramp", 3, 8, 3, 0},  {"GT stunt", 4, 12, 8, 0}, {"parking", 5, 16, 4, 0},
        {"monster truck", 7, 18, 3, 0},
    };
    const struct {
        int width, height;
    } windows[] = {{1280, 720}, {1920, 1080}, {1440, 1080}};
    const float sizes[] = {0.75f, 1.0f, 1.25f};
    for (const LevelRun& run : runs)
        for (int wheel = 0; wheel < 2; ++wheel) {
            state::Set(state::keys::carcontrol, wheel);
            Play(run.type, run.submode, run.level, run.vehicle);
            // As the start lights say go and the HUD comes up, then a moment later with the longest of
            // the level's messages (they come at any time after) while the level's line is still up.
            for (int i = 0; i < static_cast<int>(40 / frameTime) && !Active("Canvas/HUD"); ++i)
                Step();
            ASSERT_TRUE(Active("Canvas/HUD")) << run.what;
            for (const char* moment : {"at go", "with a message"}) {
                if (moment[0] == 'w') {
                    StepSeconds(1.5);
                    Find("Canvas/HUD/Top/ModeText0").SetActive(true);
                }
                for (const auto& w : windows)
                    for (float size : sizes) {
                        engine::Screen::SetSize(w.width, w.height);
                        engine::Screen::SetInterfaceScale(size);
                        for (const std::string& fault : Faults(letters))
                            ADD_FAILURE() << run.what << (wheel ? ", wheel, " : ", buttons, ") << moment << ", "
                                          << w.width << "x" << w.height << " at " << size * 100 << " %: " << fault;
                    }
            }
            engine::Screen::SetSize(1920, 1080);
            engine::Screen::SetInterfaceScale(1);
        }
}

} // namespace
