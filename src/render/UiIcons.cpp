/*
 * Chooses a look for a picture from its name alone and draws simple vector icons. StyleOfPicture
 * lowercases the name and returns the style of the first row in kRules whose word occurs in it, or
 * a white fallback. DrawIcon draws the icon it is handed from shapes given in a unit frame with y
 * pointing up, which IconFrame::At turns into screen positions. Nothing is kept between calls: the
 * table is constant, and shapes go straight into the caller's draw list, where later ones cover
 * earlier ones, so the order of calls within an icon matters.
 */
#include "render/UiIcons.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <numbers>

namespace render {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Matches anywhere in the name, not whole words: "car" is also found in "card".
bool Has(std::string_view lower, std::string_view word) { return lower.find(word) != std::string_view::npos; }

// One row of the table. The word must be lower case, because it is compared with a lowercased
// name; style members left out of a row take their defaults.
struct Rule {
    const char* word;
    PictureStyle style;
};

// First match wins, so specific words come before general ones ("wheel" before "car").
const Rule kRules[] = {
    // Full-screen fades and dimmers: their image colour's alpha does the fading.
    {"fade", {{0, 0, 0, 1}, Icon::None, true, false, false, 0}},
    {"dim", {{0, 0, 0, 0.6f}, Icon::None, true, false, false, 0}},
    // A see-through dark veil over the showroom behind the menu's panels.
    {"veil", {{0.02f, 0.04f, 0.09f, 0.5f}, Icon::None, true, false, false, 0}},
    // A photograph whose file is missing: a plain card, never the icon of a word in its name.
    {"photo", {{0.3f, 0.33f, 0.4f, 1}, Icon::None, true, true, false, 0.08f}},
    // A panel is a panel whatever it is for ("panel_reward" is no video button).
    {"panel", {{0.08f, 0.1f, 0.16f, 0.88f}, Icon::None, true, true, false, 0.06f}},
    // The start lights: a dark housing with lamps that light one after another.
    {"lights_off", {{0.08f, 0.08f, 0.1f, 0.85f}, Icon::None, true, true, false, 0.3f}},
    {"start_lights", {{0.08f, 0.08f, 0.1f, 0.85f}, Icon::None, true, true, false, 0.3f}},
    {"lamp_unlit", {{0.2f, 0.2f, 0.23f, 1}, Icon::Circle, false}},
    {"light_red", {{0.92f, 0.12f, 0.1f, 1}, Icon::Circle, false}},
    {"light_amber", {{1.0f, 0.7f, 0.1f, 1}, Icon::Circle, false}},
    {"light_green", {{0.15f, 0.85f, 0.25f, 1}, Icon::Circle, false}},
    {"light_deco", {{1.0f, 0.9f, 0.55f, 0.9f}, Icon::Circle, false}},
    // A wide button's highlight: a light wash with a rim over the whole button (a disc sat on its label).
    {"glow_frame", {{1.0f, 0.95f, 0.7f, 0.3f}, Icon::None, true, true, false, 0.3f}},
    {"glow", {{1.0f, 0.95f, 0.7f, 0.35f}, Icon::Circle, false}},
    {"speed_lines", {{1, 1, 1, 0.06f}, Icon::None, true, false, false, 0}},
    {"joystick", {{0.1f, 0.1f, 0.12f, 0.45f}, Icon::Circle, false}},
    {"promo", {{0.45f, 0.25f, 0.8f, 1}, Icon::Star, true, true, true, 0.15f}},
    {"heart", {{0.9f, 0.15f, 0.25f, 1}, Icon::Heart, false}},
    {"tick", {{0.2f, 0.75f, 0.3f, 1}, Icon::Tick, false}},
    {"flag", {{0.92f, 0.92f, 0.96f, 1}, Icon::Flag, false}},
    {"confetti", {{1.0f, 0.45f, 0.7f, 1}, Icon::Confetti, false}},
    {"radio", {{0.25f, 0.28f, 0.36f, 0.9f}, Icon::Speaker, true, true, true, 0.3f}},
    {"flip", {{0.85f, 0.5f, 0.1f, 1}, Icon::Flip, true, true, true, 0.3f}},
    {"camera", {{0.25f, 0.28f, 0.36f, 0.9f}, Icon::Camera, true, true, true, 0.3f}},
    {"handbrake", {{0.85f, 0.45f, 0.1f, 0.9f}, Icon::Handbrake, true, true, true, 0.3f}},
    {"skip", {{0.95f, 0.55f, 0.1f, 1}, Icon::None, true, true, true, 0.3f}},
    {"steer", {{0.15f, 0.15f, 0.18f, 0.85f}, Icon::SteeringWheel, false}},
    {"wheel", {{0.15f, 0.15f, 0.18f, 0.85f}, Icon::SteeringWheel, false}},
    {"coin", {{1.0f, 0.8f, 0.15f, 1}, Icon::Coin, false}},
    {"cash", {{1.0f, 0.8f, 0.15f, 1}, Icon::Coin, false}},
    {"money", {{1.0f, 0.8f, 0.15f, 1}, Icon::Coin, false}},
    {"nitro", {{0.1f, 0.45f, 0.95f, 0.9f}, Icon::Flame, true, true, true, 0.5f}},
    {"nos", {{0.1f, 0.45f, 0.95f, 0.9f}, Icon::Flame, true, true, true, 0.5f}},
    {"boost", {{0.1f, 0.45f, 0.95f, 0.9f}, Icon::Flame, true, true, true, 0.5f}},
    {"pause", {{0.2f, 0.22f, 0.3f, 0.85f}, Icon::Pause, true, true, true, 0.3f}},
    {"resume", {{0.2f, 0.65f, 0.3f, 1}, Icon::Play, true, true, true, 0.3f}},
    {"play", {{0.2f, 0.65f, 0.3f, 1}, Icon::Play, true, true, true, 0.3f}},
    {"start", {{0.2f, 0.65f, 0.3f, 1}, Icon::Play, true, true, true, 0.3f}},
    {"brake", {{0.8f, 0.2f, 0.15f, 0.9f}, Icon::Brake, true, true, true, 0.2f}},
    {"race", {{0.2f, 0.7f, 0.25f, 0.9f}, Icon::Pedal, true, true, true, 0.2f}},
    {"accel", {{0.2f, 0.7f, 0.25f, 0.9f}, Icon::Pedal, true, true, true, 0.2f}},
    {"gas", {{0.2f, 0.7f, 0.25f, 0.9f}, Icon::Pedal, true, true, true, 0.2f}},
    {"left", {{0.2f, 0.22f, 0.3f, 0.85f}, Icon::ArrowLeft, true, true, true, 0.3f}},
    {"prev", {{0.2f, 0.22f, 0.3f, 0.85f}, Icon::ArrowLeft, true, true, true, 0.3f}},
    {"back", {{0.2f, 0.22f, 0.3f, 0.85f}, Icon::ArrowLeft, true, true, true, 0.3f}},
    {"right", {{0.2f, 0.22f, 0.3f, 0.85f}, Icon::ArrowRight, true, true, true, 0.3f}},
    {"next", {{0.2f, 0.22f, 0.3f, 0.85f}, Icon::ArrowRight, true, true, true, 0.3f}},
    // The steering scheme of two buttons: both arrows, not a play sign.
    {"arrow_buttons", {{0.2f, 0.22f, 0.3f, 0.85f}, Icon::ArrowPair, true, true, true, 0.3f}},
    {"arrow", {{0.2f, 0.22f, 0.3f, 0.85f}, Icon::ArrowRight, true, true, true, 0.3f}},
    {"setting", {{0.25f, 0.28f, 0.36f, 0.9f}, Icon::Gear, true, true, true, 0.5f}},
    {"gear", {{0.25f, 0.28f, 0.36f, 0.9f}, Icon::Gear, true, true, true, 0.5f}},
    // A lock dims what it covers without hiding its name.
    {"lock", {{0.1f, 0.1f, 0.12f, 0.45f}, Icon::Lock, true, false, false, 0.12f}},
    {"star", {{1.0f, 0.82f, 0.2f, 1}, Icon::Star, false}},
    {"home", {{0.25f, 0.28f, 0.36f, 0.9f}, Icon::Home, true, true, true, 0.3f}},
    {"restart", {{0.85f, 0.5f, 0.1f, 1}, Icon::Restart, true, true, true, 0.3f}},
    {"retry", {{0.85f, 0.5f, 0.1f, 1}, Icon::Restart, true, true, true, 0.3f}},
    {"reset", {{0.85f, 0.5f, 0.1f, 1}, Icon::Restart, true, true, true, 0.3f}},
    {"replay", {{0.85f, 0.5f, 0.1f, 1}, Icon::Restart, true, true, true, 0.3f}},
    {"sound", {{0.25f, 0.28f, 0.36f, 0.9f}, Icon::Speaker, true, true, true, 0.5f}},
    {"music", {{0.25f, 0.28f, 0.36f, 0.9f}, Icon::Speaker, true, true, true, 0.5f}},
    {"close", {{0.8f, 0.2f, 0.2f, 1}, Icon::Close, true, true, true, 0.5f}},
    {"cross", {{0.8f, 0.2f, 0.2f, 1}, Icon::Close, true, true, true, 0.5f}},
    {"exit", {{0.8f, 0.2f, 0.2f, 1}, Icon::Close, true, true, true, 0.5f}},
    {"video", {{0.55f, 0.2f, 0.75f, 1}, Icon::Video, true, true, true, 0.3f}},
    {"reward", {{0.55f, 0.2f, 0.75f, 1}, Icon::Video, true, true, true, 0.3f}},
    {"trophy", {{1.0f, 0.75f, 0.2f, 1}, Icon::Trophy, false}},
    {"achiev", {{1.0f, 0.75f, 0.2f, 1}, Icon::Trophy, false}},
    {"gift", {{0.85f, 0.2f, 0.4f, 1}, Icon::Gift, false}},
    {"clock", {{0.2f, 0.22f, 0.3f, 0.85f}, Icon::Clock, true, false, false, 0.5f}},
    {"timer", {{0.2f, 0.22f, 0.3f, 0.85f}, Icon::Clock, true, false, false, 0.5f}},
    {"car", {{0.25f, 0.28f, 0.36f, 0.9f}, Icon::Car, true, true, true, 0.2f}},
    {"vehicle", {{0.25f, 0.28f, 0.36f, 0.9f}, Icon::Car, true, true, true, 0.2f}},
    {"circle", {{1, 1, 1, 1}, Icon::Circle, false}},
    {"round", {{1, 1, 1, 1}, Icon::Circle, false}},
    {"dot", {{1, 1, 1, 1}, Icon::Circle, false}},
    {"blue", {{0.15f, 0.45f, 0.9f, 1}, Icon::None, true, true, true, 0.3f}},
    {"green", {{0.2f, 0.68f, 0.28f, 1}, Icon::None, true, true, true, 0.3f}},
    {"grey", {{0.45f, 0.47f, 0.52f, 1}, Icon::None, true, true, true, 0.3f}},
    {"gray", {{0.45f, 0.47f, 0.52f, 1}, Icon::None, true, true, true, 0.3f}},
    {"btn", {{0.95f, 0.55f, 0.1f, 1}, Icon::None, true, true, true, 0.3f}},
    {"button", {{0.95f, 0.55f, 0.1f, 1}, Icon::None, true, true, true, 0.3f}},
    {"popup", {{0.08f, 0.1f, 0.16f, 0.92f}, Icon::None, true, true, false, 0.06f}},
    {"window", {{0.08f, 0.1f, 0.16f, 0.92f}, Icon::None, true, true, false, 0.06f}},
    {"frame", {{0.08f, 0.1f, 0.16f, 0.88f}, Icon::None, true, true, false, 0.06f}},
    {"bg", {{0.06f, 0.08f, 0.13f, 1}, Icon::None, true, false, false, 0}},
    {"background", {{0.06f, 0.08f, 0.13f, 1}, Icon::None, true, false, false, 0}},
    {"bar", {{1, 1, 1, 1}, Icon::None, true, false, false, 0.5f}},
    {"fill", {{1, 1, 1, 1}, Icon::None, true, false, false, 0.5f}},
};

// Fills one convex outline given in unit coordinates. Points past the sixteenth are dropped, so a
// longer outline would lose its tail.
void Polygon(ImDrawList& list, const IconFrame& f, std::initializer_list<ImVec2> unit, ImU32 color) {
    // The unit shapes below are listed counter-clockwise as seen; ImGui's anti-aliased fill
    // wants them clockwise, so they are reversed here.
    std::array<ImVec2, 16> points{};
    const int n = static_cast<int>(std::min(unit.size(), points.size()));
    // Counts down from n, so for a triangle the first point lands at index 2 and the last at index
    // 0.
    int i = n;
    for (const ImVec2& p : unit)
        if (i > 0) points[static_cast<std::size_t>(--i)] = f.At(p.x, p.y);
    list.AddConvexPolyFilled(points.data(), n, color);
}

// The length of one unit on screen, measured along axisX alone. Radii and line widths depend on
// it, so they follow the frame's size but not a different vertical scale.
float Scale(const IconFrame& f) { return std::sqrt(f.axisX.x * f.axisX.x + f.axisX.y * f.axisX.y); }

// The stroke is centred on the radius: 0.82 with thickness 0.22 covers 0.71 to 0.93. The segment
// count of 0 lets ImGui choose one to suit the size.
void Ring(ImDrawList& list, const IconFrame& f, float radius, ImU32 color, float thickness) {
    list.AddCircle(f.At(0, 0), radius * Scale(f), color, 0, thickness * Scale(f));
}

void Disc(ImDrawList& list, const IconFrame& f, float x, float y, float radius, ImU32 color) {
    list.AddCircleFilled(f.At(x, y), radius * Scale(f), color);
}

// Thickness is in unit coordinates like the end points, so strokes grow and shrink with the icon.
void Line(ImDrawList& list, const IconFrame& f, float x0, float y0, float x1, float y1, ImU32 color,
          float thickness) {
    list.AddLine(f.At(x0, y0), f.At(x1, y1), color, thickness * Scale(f));
}

// Scales the colour channels to 55% and keeps alpha, so 200 becomes 110 and a see-through colour
// stays equally see-through.
ImU32 Darker(ImU32 color) {
    ImVec4 c = ImGui::ColorConvertU32ToFloat4(color);
    return ImGui::ColorConvertFloat4ToU32({c.x * 0.55f, c.y * 0.55f, c.z * 0.55f, c.w});
}

} // namespace

// For "HandBrake_Btn" the rows "handbrake", "brake" and "btn" would all match; "handbrake" stands
// first and decides. Moving a row can therefore change pictures that other rows describe.
PictureStyle StyleOfPicture(std::string_view name) {
    // A picture without a name gets plain white with a last value of 0, while an unknown name
    // below gets 0.12.
    if (name.empty()) return {{1, 1, 1, 1}, Icon::None, true, false, false, 0};
    // Only the first 64 characters are searched, which avoids a heap allocation; a word that
    // starts later is not seen.
    std::array<char, 64> buffer{};
    const std::size_t n = std::min(name.size(), buffer.size());
    // The cast to unsigned char is needed because tolower is undefined for negative values, which
    // a plain char may hold for non-ASCII bytes.
    for (std::size_t i = 0; i < n; ++i)
        buffer[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(name[i])));
    const std::string_view lower(buffer.data(), n);
    for (const Rule& rule : kRules)
        if (Has(lower, rule.word)) return rule.style;
    return {{1, 1, 1, 1}, Icon::None, true, false, false, 0.12f};
}

// Some icons are drawn in the given colour and others in a fixed white, where the colour serves at
// most for darker details. An icon meant to follow the caller's tint must use `color` directly.
void DrawIcon(ImDrawList& list, Icon icon, const IconFrame& f, ImU32 color) {
    const ImU32 white = IM_COL32(255, 255, 255, 235);
    switch (icon) {
    // A valid choice for styles that have no symbol, so nothing is added to the list.
    case Icon::None:
        break;
    case Icon::SteeringWheel:
        Ring(list, f, 0.82f, color, 0.22f);
        // A thin light line along the middle of the rim, drawn after it so that it stays visible.
        Ring(list, f, 0.82f, white, 0.04f);
        Disc(list, f, 0, 0, 0.22f, color);
        // The spokes end at 0.75, inside the rim that begins at 0.71, so no gap shows. There is
        // none pointing up, which leaves the wheel's top and bottom distinct when it turns.
        Line(list, f, -0.75f, 0.05f, 0.75f, 0.05f, color, 0.16f);
        Line(list, f, 0, 0, 0, -0.75f, color, 0.16f);
        Disc(list, f, 0, 0.82f, 0.08f, IM_COL32(230, 60, 40, 255)); // the top mark shows the turn
        break;
    case Icon::Coin:
        Disc(list, f, 0, 0, 0.9f, color);
        // The embossed edge and stroke are derived from the coin's own colour, so they fit any
        // tint.
        Ring(list, f, 0.72f, Darker(color), 0.1f);
        Line(list, f, 0, -0.45f, 0, 0.45f, Darker(color), 0.16f);
        break;
    case Icon::ArrowLeft:
        Polygon(list, f, {{0.45f, -0.55f}, {0.45f, 0.55f}, {-0.5f, 0}}, white);
        break;
    case Icon::ArrowRight:
        Polygon(list, f, {{-0.45f, -0.55f}, {0.5f, 0}, {-0.45f, 0.55f}}, white);
        break;
    case Icon::ArrowPair:
        // The flat sides stand at -0.1 and 0.1, which leaves a gap of 0.2 between the two arrows.
        Polygon(list, f, {{-0.1f, -0.45f}, {-0.1f, 0.45f}, {-0.8f, 0}}, white);
        Polygon(list, f, {{0.1f, -0.45f}, {0.8f, 0}, {0.1f, 0.45f}}, white);
        break;
    case Icon::ArrowUp:
        Polygon(list, f, {{-0.55f, -0.45f}, {0.55f, -0.45f}, {0, 0.5f}}, white);
        break;
    case Icon::ArrowDown:
        Polygon(list, f, {{-0.55f, 0.45f}, {0, -0.5f}, {0.55f, 0.45f}}, white);
        break;
    case Icon::Pause:
        Polygon(list, f, {{-0.4f, -0.5f}, {-0.12f, -0.5f}, {-0.12f, 0.5f}, {-0.4f, 0.5f}}, white);
        Polygon(list, f, {{0.12f, -0.5f}, {0.4f, -0.5f}, {0.4f, 0.5f}, {0.12f, 0.5f}}, white);
        break;
    case Icon::Play:
        Polygon(list, f, {{-0.35f, -0.5f}, {0.5f, 0}, {-0.35f, 0.5f}}, white);
        break;
    case Icon::Video:
        Polygon(list, f, {{-0.6f, -0.4f}, {0.2f, -0.4f}, {0.2f, 0.4f}, {-0.6f, 0.4f}}, white);
        // The triangle's point touches the middle of the body's right edge and widens outwards,
        // forming the lens.
        Polygon(list, f, {{0.2f, 0}, {0.6f, -0.35f}, {0.6f, 0.35f}}, white);
        break;
    case Icon::Flame:
        // Both layers have fixed colours and ignore `color`. The smaller, paler one must come
        // second or the outer flame would hide it.
        Polygon(list, f,
                {{0, -0.6f}, {0.4f, -0.25f}, {0.3f, 0.2f}, {0, 0.7f}, {-0.3f, 0.2f}, {-0.4f, -0.25f}},
                IM_COL32(255, 150, 40, 255));
        Polygon(list, f, {{0, -0.5f}, {0.2f, -0.2f}, {0, 0.25f}, {-0.2f, -0.2f}},
                IM_COL32(255, 240, 150, 255));
        break;
    case Icon::Pedal: // a tall accelerator pedal, its grip ribs, and the way it drives
        Polygon(list, f, {{-0.32f, -0.75f}, {0.32f, -0.75f}, {0.4f, 0.45f}, {-0.4f, 0.45f}}, white);
        for (int i = 0; i < 4; ++i) {
            // Gives -0.55, -0.28, -0.01 and 0.26, all within the pedal face, which runs from -0.75
            // to 0.45.
            const float y = -0.55f + 0.27f * static_cast<float>(i);
            Line(list, f, -0.24f, y, 0.24f, y, Darker(color), 0.07f);
        }
        Polygon(list, f, {{-0.3f, 0.55f}, {0.3f, 0.55f}, {0, 0.85f}}, white);
        break;
    case Icon::Brake: // a broad brake pedal with a stop bar
        Polygon(list, f, {{-0.65f, -0.45f}, {0.65f, -0.45f}, {0.6f, 0.35f}, {-0.6f, 0.35f}}, white);
        for (int i = 0; i < 3; ++i) {
            // Gives -0.36, 0 and 0.36, so the ribs sit evenly about the centre.
            const float x = -0.36f + 0.36f * static_cast<float>(i);
            Line(list, f, x, -0.3f, x, 0.2f, Darker(color), 0.08f);
        }
        Line(list, f, -0.55f, 0.6f, 0.55f, 0.6f, white, 0.14f);
        break;
    case Icon::Handbrake: { // the parking sign: a ring round a P
        Ring(list, f, 0.72f, white, 0.12f);
        Line(list, f, -0.18f, -0.45f, -0.18f, 0.42f, white, 0.16f);
        // The bowl of the P. ImGui's angles are in screen space with y down, so -90 to 90 degrees
        // runs from the top through the right side to the bottom.
        list.PathArcTo(f.At(0.02f, 0.2f), 0.22f * Scale(f), -kPi * 0.5f, kPi * 0.5f);
        list.PathStroke(white, 0, 0.14f * Scale(f));
        // The bowl's centre is at y 0.2 with radius 0.22, so its ends lie at 0.42 and -0.02; these
        // two lines join them to the stem at the same heights.
        Line(list, f, -0.18f, 0.42f, 0.02f, 0.42f, white, 0.14f);
        Line(list, f, -0.18f, -0.02f, 0.02f, -0.02f, white, 0.14f);
        break;
    }
    case Icon::Camera:
        Polygon(list, f, {{-0.7f, -0.45f}, {0.7f, -0.45f}, {0.7f, 0.35f}, {-0.7f, 0.35f}}, white);
        Polygon(list, f, {{-0.3f, 0.35f}, {0.3f, 0.35f}, {0.2f, 0.55f}, {-0.2f, 0.55f}}, white);
        // A dark disc with a smaller white one on it leaves a dark ring as the lens.
        Disc(list, f, 0, -0.05f, 0.3f, Darker(color));
        Disc(list, f, 0, -0.05f, 0.17f, white);
        break;
    case Icon::Flip: // a car on its roof and the turn that rights it
        // The body is above the cabin and the wheels are on top, because y points up.
        Polygon(list, f, {{-0.7f, -0.05f}, {0.7f, -0.05f}, {0.7f, -0.3f}, {-0.7f, -0.3f}}, white);
        Polygon(list, f, {{-0.35f, -0.3f}, {0.3f, -0.3f}, {0.15f, -0.55f}, {-0.25f, -0.55f}}, white);
        Disc(list, f, -0.42f, 0.03f, 0.14f, IM_COL32(20, 20, 20, 255));
        Disc(list, f, 0.42f, 0.03f, 0.14f, IM_COL32(20, 20, 20, 255));
        // Negative angles lie above the centre on screen, so this arc passes over the car from
        // right to left, from -9 to -171 degrees.
        list.PathArcTo(f.At(0, 0.1f), 0.55f * Scale(f), -kPi * 0.05f, -kPi * 0.95f);
        list.PathStroke(white, 0, 0.12f * Scale(f));
        // The arrowhead sits at the arc's right end and points down.
        Polygon(list, f, {{0.38f, 0.3f}, {0.72f, 0.34f}, {0.55f, 0.02f}}, white);
        break;
    case Icon::Gear:
        for (int i = 0; i < 8; ++i) {
            // Steps of 45 degrees put eight teeth evenly round the circle.
            const float a = kPi * static_cast<float>(i) / 4;
            Line(list, f, 0.45f * std::cos(a), 0.45f * std::sin(a), 0.75f * std::cos(a), 0.75f * std::sin(a),
                 white, 0.2f);
        }
        // This ring covers radii 0.35 to 0.55 and so hides the inner ends of the teeth, which
        // begin at 0.45.
        Ring(list, f, 0.45f, white, 0.2f);
        break;
    case Icon::Lock:
        Ring(list, f, 0.3f, white, 0.1f);
        // Covers the lower half of the ring, so that only its upper arch shows as the shackle.
        Polygon(list, f, {{-0.45f, -0.6f}, {0.45f, -0.6f}, {0.45f, 0.05f}, {-0.45f, 0.05f}}, white);
        break;
    case Icon::Star: {
        std::array<ImVec2, 10> p{};
        for (std::size_t i = 0; i < p.size(); ++i) {
            // Starts at the top and steps 36 degrees, with even indices on the tips at 0.95 and
            // odd ones in the notches at 0.4.
            const float a = kPi / 2 + kPi * static_cast<float>(i) / 5, r = i % 2 ? 0.4f : 0.95f;
            p[i] = f.At(r * std::cos(a), r * std::sin(a));
        }
        // A star is concave and cannot go to the convex fill whole, so each tip gets a triangle
        // with the notches beside it. For tip 0 the index (0 + 9) % 10 wraps round to notch 9.
        for (std::size_t i = 0; i < p.size(); i += 2) // five points around a filled centre
            list.AddTriangleFilled(p[(i + 9) % 10], p[i + 1], p[i], color);
        // The five notches form the convex centre. The temporary array lives until the end of this
        // statement, long enough for the call to read it.
        list.AddConvexPolyFilled(std::array<ImVec2, 5>{p[1], p[3], p[5], p[7], p[9]}.data(), 5, color);
        break;
    }
    case Icon::Home:
        // The roof's base and the top of the walls share y 0, and the roof overhangs by 0.2 on
        // each side.
        Polygon(list, f, {{-0.6f, 0}, {0, 0.6f}, {0.6f, 0}}, white);
        Polygon(list, f, {{-0.4f, -0.55f}, {0.4f, -0.55f}, {0.4f, 0}, {-0.4f, 0}}, white);
        break;
    case Icon::Restart:
        // Sweeps clockwise on screen from the upper right (-45 degrees) to the upper left (243
        // degrees), leaving a gap of 72 degrees at the top.
        list.PathArcTo(f.At(0, 0), 0.5f * Scale(f), -kPi * 0.25f, kPi * 1.35f);
        list.PathStroke(white, 0, 0.16f * Scale(f));
        Polygon(list, f, {{0.2f, 0.2f}, {0.65f, 0.2f}, {0.45f, -0.2f}}, white);
        break;
    case Icon::Speaker:
        Polygon(list, f,
                {{-0.6f, -0.2f}, {-0.3f, -0.2f}, {0.1f, -0.55f}, {0.1f, 0.55f}, {-0.3f, 0.2f}, {-0.6f, 0.2f}},
                white);
        // Two bars stand for the sound waves, the farther one taller: 0.8 against 0.5.
        Line(list, f, 0.3f, -0.25f, 0.3f, 0.25f, white, 0.1f);
        Line(list, f, 0.5f, -0.4f, 0.5f, 0.4f, white, 0.1f);
        break;
    case Icon::Close:
        Line(list, f, -0.45f, -0.45f, 0.45f, 0.45f, white, 0.2f);
        Line(list, f, -0.45f, 0.45f, 0.45f, -0.45f, white, 0.2f);
        break;
    case Icon::Car:
        Polygon(list, f, {{-0.8f, -0.25f}, {0.8f, -0.25f}, {0.8f, 0.05f}, {-0.8f, 0.05f}}, white);
        Polygon(list, f, {{-0.45f, 0.05f}, {0.4f, 0.05f}, {0.2f, 0.35f}, {-0.3f, 0.35f}}, white);
        // The wheels reach down to -0.47, below the body's edge at -0.25, and are drawn over it.
        Disc(list, f, -0.45f, -0.3f, 0.17f, IM_COL32(20, 20, 20, 255));
        Disc(list, f, 0.45f, -0.3f, 0.17f, IM_COL32(20, 20, 20, 255));
        break;
    case Icon::Trophy:
        Polygon(list, f, {{-0.55f, 0.2f}, {-0.45f, 0.7f}, {0.45f, 0.7f}, {0.55f, 0.2f}, {0, -0.15f}}, color);
        // The stem's top at -0.1 lies above the cup's lowest point at -0.15, so the two overlap
        // without a seam.
        Polygon(list, f, {{-0.1f, -0.5f}, {0.1f, -0.5f}, {0.1f, -0.1f}, {-0.1f, -0.1f}}, color);
        Polygon(list, f, {{-0.4f, -0.75f}, {0.4f, -0.75f}, {0.4f, -0.5f}, {-0.4f, -0.5f}}, color);
        break;
    case Icon::Gift:
        Polygon(list, f, {{-0.6f, -0.7f}, {0.6f, -0.7f}, {0.6f, 0.3f}, {-0.6f, 0.3f}}, color);
        Polygon(list, f, {{-0.12f, -0.7f}, {0.12f, -0.7f}, {0.12f, 0.3f}, {-0.12f, 0.3f}},
                IM_COL32(255, 220, 80, 255));
        // The bow's loops reach down to 0.24, just into the box, whose top is at 0.3.
        Disc(list, f, -0.2f, 0.42f, 0.18f, IM_COL32(255, 220, 80, 255));
        Disc(list, f, 0.2f, 0.42f, 0.18f, IM_COL32(255, 220, 80, 255));
        break;
    case Icon::Clock:
        Ring(list, f, 0.75f, white, 0.12f);
        // The long hand points to twelve and the short one to three.
        Line(list, f, 0, 0, 0, 0.5f, white, 0.1f);
        Line(list, f, 0, 0, 0.35f, 0, white, 0.1f);
        break;
    case Icon::Circle:
        Disc(list, f, 0, 0, 1, color);
        break;
    case Icon::Heart:
        // The two lobes reach past the middle, 0.36 against an offset of 0.3, so they merge there.
        Disc(list, f, -0.3f, 0.25f, 0.36f, color);
        Disc(list, f, 0.3f, 0.25f, 0.36f, color);
        // At y 0.14 each lobe is about 0.343 wide to either side of its centre, which puts its
        // outer edge near 0.64. The triangle's corners start there, so the outline runs on without
        // a step.
        Polygon(list, f, {{-0.64f, 0.14f}, {0.64f, 0.14f}, {0, -0.7f}}, color);
        break;
    case Icon::Tick:
        // Both strokes share the point (-0.15, -0.45), which makes the corner of the tick.
        Line(list, f, -0.6f, 0, -0.15f, -0.45f, color, 0.22f);
        Line(list, f, -0.15f, -0.45f, 0.65f, 0.5f, color, 0.22f);
        break;
    case Icon::Flag:
        Line(list, f, -0.5f, -0.8f, -0.5f, 0.8f, color, 0.1f);
        for (int row = 0; row < 2; ++row) // a chequered flag
            for (int col = 0; col < 3; ++col) {
                // Columns start at -0.45, -0.12 and 0.21 and rows have their tops at 0.75 and
                // 0.45, so the cells of 0.33 by 0.3 meet edge to edge.
                const float x = -0.45f + 0.33f * static_cast<float>(col),
                            y = 0.75f - 0.3f * static_cast<float>(row);
                // Odd sums are dark: the top left cell takes the flag's colour and the one below
                // it is dark.
                const ImU32 c = (row + col) % 2 ? IM_COL32(25, 25, 30, 255) : color;
                Polygon(list, f, {{x, y - 0.3f}, {x + 0.33f, y - 0.3f}, {x + 0.33f, y}, {x, y}}, c);
            }
        break;
    case Icon::Confetti: {
        // Flakes in the party colours, tilted this way and that.
        constexpr ImU32 kColours[] = {IM_COL32(255, 90, 160, 255), IM_COL32(80, 180, 255, 255),
                                      IM_COL32(255, 215, 60, 255), IM_COL32(110, 220, 120, 255)};
        for (int i = 0; i < 12; ++i) {
            // Each flake turns 2.4 radians, about 137.5 degrees, further than the last while its
            // radius grows from 0.2 to 0.86. This spreads twelve flakes over the icon the same way
            // in each frame, without random numbers.
            const float a = 2.4f * static_cast<float>(i), r = 0.2f + 0.06f * static_cast<float>(i);
            // The tilt moves the left and right edges in opposite directions. Even flakes rise to
            // the right and odd ones fall, so with four colours in turn each colour keeps one
            // slant.
            const float x = r * std::cos(a), y = r * std::sin(a), tilt = 0.12f * (i % 2 ? 1.0f : -1.0f);
            Polygon(list, f,
                    {{x - 0.08f, y - 0.05f + tilt},
                     {x + 0.08f, y - 0.05f - tilt},
                     {x + 0.08f, y + 0.05f - tilt},
                     {x - 0.08f, y + 0.05f + tilt}},
                    kColours[i % 4]);
        }
        break;
    }
    }
}

} // namespace render
