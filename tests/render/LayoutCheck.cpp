#include "LayoutCheck.h"

#include "engine/app/Screen.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiWalk.h"
#include "render/UiIcons.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <set>
#include <sstream>

namespace layout_check {
namespace {

using engine::Vec2;
using engine::ui::Rect;

constexpr const char* kFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr float kMeasuredAt = 64; // the font is baked once; widths scale with the size
constexpr float kGap = 6;         // canvas units two pieces keep apart, so they do not touch

} // namespace

Letters::Letters() {
    font_ = std::filesystem::exists(kFontFile) ? atlas_.AddFontFromFileTTF(kFontFile, kMeasuredAt)
                                               : atlas_.AddFontDefault();
    atlas_.Build();
}

Rect Letters::Ink(const engine::ui::Text& text, const Rect& box, float scale) const {
    const float size = static_cast<float>(text.fontSize) * scale;
    const float wrap = box.size.x;
    const std::string& s = text.text;
    const ImVec2 m = font_->CalcTextSizeA(size, 1e9f, wrap, s.data(), s.data() + s.size());
    const int a = static_cast<int>(text.alignment);
    const int horizontal = a % 3 - 1, vertical = a / 3 - 1; // upper is 1 step from the top
    const Vec2 ink(std::min(m.x, box.size.x), m.y);
    Vec2 min = box.min;
    min.x += (box.size.x - ink.x) * static_cast<float>(horizontal + 1) / 2.0f;
    // Canvas y grows up: an upper label hangs from the box's top.
    min.y += (box.size.y - ink.y) * static_cast<float>(1 - vertical) / 2.0f;
    return {min, ink};
}

namespace {

struct Piece {
    std::string path;
    const engine::GameObject* object;
    Rect box;
    // A wide labelled button draws its icon in a square at its left end: where that icon is.
    std::optional<Rect> icon;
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

// The button a piece is part of (itself, or the nearest above it), or null.
const engine::GameObject* ButtonOf(const engine::GameObject& piece) {
    for (const engine::Transform* t = &piece.transform(); t; t = t->parent())
        if (t->gameObject().GetComponent<engine::ui::Button>()) return &t->gameObject();
    return nullptr;
}

// Parts of one piece: one holds the other, or both belong to one button (its label and its
// highlight ring).
bool OnePiece(const engine::GameObject& a, const engine::GameObject& b) {
    if (&a == &b || Below(a, b) || Below(b, a)) return true;
    const engine::GameObject* button = ButtonOf(a);
    return button && button == ButtonOf(b);
}

// A picture over the whole screen that nothing shows through: what was drawn before it is hidden.
bool Covers(const engine::ui::Image& image) {
    const render::PictureStyle style = render::StyleOfPicture(image.sprite);
    return style.body && style.color.w * image.color.w >= 0.85f;
}

std::vector<std::string> Steps(const std::string& path) {
    std::vector<std::string> out;
    std::stringstream in(path);
    for (std::string step; std::getline(in, step, '/');)
        if (!step.empty()) out.push_back(step);
    return out;
}

// Pieces drawn over one another on purpose, with what they hold: a backdrop and what stands on it,
// a bar's fill on its track, the same piece for the two control layouts in one place, and a lock
// over the card it locks ("CityLock" over "City").
bool Layered(const Piece& a, const Piece& b) {
    static const std::set<std::pair<std::string, std::string>> kLayers = {
        {"ButtonsLayout", "LeftButton"}, {"ButtonsLayout", "RightButton"}, {"WheelLayout", "SteeringWheel"},
        {"NitroBar", "NitroBar1"},       {"NitroBar", "NitroLabel"},       {"NitroBar1", "NitroLabel"},
        {"NitroButton", "NitroButton1"}, {"Track", "Bar"},                {"Picture", "Name"},
    };
    for (const std::string& x : Steps(a.path))
        for (const std::string& y : Steps(b.path))
            if (kLayers.count({x, y}) || kLayers.count({y, x}) || x == y + "Lock" || y == x + "Lock") return true;
    return false;
}

std::string Describe(const Rect& r) {
    std::ostringstream out;
    out << "[" << r.min.x << ".." << r.max().x << " x " << r.min.y << ".." << r.max().y << "]";
    return out.str();
}

// Every image and label a player sees, with labels by their letters.
std::vector<Piece> Pieces(engine::ui::Canvas& canvas, const Letters& letters) {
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
        const auto* image = node.object.GetComponent<engine::ui::Image>();
        if (bounds.size.x >= screen.x * 0.9f && bounds.size.y >= screen.y * 0.9f) {
            if (image && image->isActiveAndEnabled() && Covers(*image)) out.clear();
            return true;
        }
        const auto* text = node.object.GetComponent<engine::ui::Text>();
        // Inside a scrolled strip only what its window shows on the screen counts.
        const bool masked = node.clip.size.x < 1e30f;
        const auto shown = [&](const Rect& r) -> std::optional<Rect> {
            Vec2 lo = glm::max(r.min, node.clip.min), hi = glm::min(r.max(), node.clip.max());
            if (masked) {
                lo = glm::max(lo, Vec2(0));
                hi = glm::min(hi, screen);
            }
            if (hi.x - lo.x <= 0.5f || hi.y - lo.y <= 0.5f) return std::nullopt;
            return Rect{lo, hi - lo};
        };
        // A halo or veil one sees through hides nothing and may spill over its neighbours.
        if (image && image->isActiveAndEnabled() && !image->sprite.empty() &&
            render::StyleOfPicture(image->sprite).color.w * image->color.w >= 0.5f)
            if (const auto r = shown(bounds)) {
                const render::PictureStyle style = render::StyleOfPicture(image->sprite);
                std::optional<Rect> icon;
                if (style.icon != render::Icon::None && style.body && bounds.size.x > 1.5f * bounds.size.y) {
                    const float h = bounds.size.y; // the icon spans half the square's side
                    icon = Rect{{bounds.min.x + h / 4, bounds.min.y + h / 4}, {h / 2, h / 2}};
                }
                out.push_back({path, &node.object, *r, icon});
            }
        if (text && text->isActiveAndEnabled() && !text->text.empty() && text->color.w > 0.01f) {
            const float scale = bounds.size.y / std::max(node.frame.local.size.y, 1e-3f);
            if (const auto r = shown(letters.Ink(*text, bounds, scale))) out.push_back({path, &node.object, *r, std::nullopt});
        }
        return true;
    });
    return out;
}


} // namespace

std::vector<std::string> Faults(engine::ui::Canvas& canvas, const Letters& letters) {
    const Rect screen{{0, 0}, canvas.size()};
    const std::vector<Piece> pieces = Pieces(canvas, letters);
    std::vector<std::string> faults;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const Piece& a = pieces[i];
        const Rect& r = a.box;
        if (r.min.x < -0.5f || r.min.y < -0.5f || r.max().x > screen.size.x + 0.5f ||
            r.max().y > screen.size.y + 0.5f)
            faults.push_back(a.path + " " + Describe(r) + " runs off the screen " + Describe(screen));
        for (std::size_t j = i + 1; j < pieces.size(); ++j) {
            const Piece& b = pieces[j];
            if (OnePiece(*a.object, *b.object)) {
                // A button's own label keeps clear of the icon drawn beside it.
                const Piece* button = a.icon ? &a : b.icon ? &b : nullptr;
                const Piece* label = button == &a ? &b : &a;
                if (button && label->object->GetComponent<engine::ui::Text>() &&
                    label->object->transform().parent() == &button->object->transform() &&
                    !Apart(*button->icon, label->box))
                    faults.push_back(label->path + " " + Describe(label->box) + " runs into the icon of " +
                                     button->path + " " + Describe(*button->icon));
                continue;
            }
            if (Layered(a, b) || Apart(a.box, b.box)) continue;
            faults.push_back(a.path + " " + Describe(a.box) + " meets " + b.path + " " + Describe(b.box));
        }
    }
    return faults;
}

std::vector<std::string> FaultsAtEveryShape(engine::ui::Canvas& canvas, const Letters& letters) {
    const struct {
        int width, height;
    } windows[] = {{1280, 720}, {1920, 1080}, {1440, 1080}};
    std::vector<std::string> faults;
    for (const auto& w : windows)
        for (float size : {0.75f, 1.0f, 1.25f}) {
            engine::Screen::SetSize(w.width, w.height);
            engine::Screen::SetInterfaceScale(size);
            const std::string where = std::to_string(w.width) + "x" + std::to_string(w.height) + " at " +
                                      std::to_string(static_cast<int>(size * 100)) + " %: ";
            for (const std::string& fault : Faults(canvas, letters))
                faults.push_back(where + fault);
        }
    engine::Screen::SetSize(1920, 1080);
    engine::Screen::SetInterfaceScale(1);
    return faults;
}

} // namespace layout_check
