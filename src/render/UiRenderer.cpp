/*
 * Paints the engine's UI canvases through UiPainter, once per frame. Draw opens the painter's
 * frame, maps world canvases and then sorted screen canvases to window pixels, adds the adverts
 * and closes the frame. For each canvas, DrawCanvas walks the nodes and DrawNode turns each
 * visible one into a Box, which the free functions above use to draw images, sliders, input fields
 * and text. Nothing is depth tested here: whatever is appended later covers what came before, so
 * the order of calls is the layering. The frame's size, time and focused object are kept in
 * members for DrawNode to read.
 */
#include "render/UiRenderer.h"

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiWalk.h"
#include "render/AdOverlay.h"
#include "render/DrawOrder.h"
#include "render/Palette.h"
#include "render/PhotoTextures.h"
#include "render/UiIcons.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <numbers>

namespace render {
namespace {

using engine::Vec2;
using engine::Vec4;
namespace ui = engine::ui;

constexpr float kPi = std::numbers::pi_v<float>;

// ImGui clamps each channel to 0..1 while packing, so tints that overshoot 1 saturate instead of
// wrapping.
ImU32 Color(const Vec4& c) { return ImGui::ColorConvertFloat4ToU32({c.x, c.y, c.z, c.w}); }
Vec4 Times(const ImVec4& a, const Vec4& b) { return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w}; }
// Moves each channel the given share of its way to white and leaves alpha alone: 0.2 lightened by
// 0.6 becomes 0.2 + 0.8 * 0.6 = 0.68.
Vec4 Lighter(const Vec4& c, float by) {
    return {c.x + (1 - c.x) * by, c.y + (1 - c.y) * by, c.z + (1 - c.z) * by, c.w};
}
float Length(ImVec2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }
// The tolerance absorbs rounding from the matrix products, which would otherwise make an unturned
// element count as rotated and lose its rounded corners.
bool AxisAligned(ImVec2 ex, ImVec2 ey) { return std::abs(ex.y) < 1e-3f && std::abs(ey.x) < 1e-3f; }

// The corners of an element's rectangle in window pixels, and its axes per local unit.
struct Box {
    std::array<ImVec2, 4> corners; // bottom left, bottom right, top right, top left (as laid out)
    ImVec2 centre, ex, ey;         // ey points up on screen for an upright element
    Vec2 size;                     // in local units
    // All four corners are compared because the window's y runs downwards and the element may be
    // turned or mirrored, so no fixed corner is the smallest.
    ImVec2 min() const {
        return {std::min({corners[0].x, corners[1].x, corners[2].x, corners[3].x}),
                std::min({corners[0].y, corners[1].y, corners[2].y, corners[3].y})};
    }
    ImVec2 max() const {
        return {std::max({corners[0].x, corners[1].x, corners[2].x, corners[3].x}),
                std::max({corners[0].y, corners[1].y, corners[2].y, corners[3].y})};
    }
    // True only when the element is neither turned nor mirrored. Only then do min() and max()
    // describe the same shape as the corners, which the rounded ImGui rectangles need.
    bool upright() const { return AxisAligned(ex, ey) && ex.x > 0 && ey.y < 0; }
    // A point at local fractions (0..1 across, 0..1 up).
    ImVec2 At(float u, float v) const {
        // Three corners are enough, since an affine map always gives a parallelogram. Fractions
        // follow the element's own axes, so this also holds for turned boxes.
        return {corners[0].x + (corners[1].x - corners[0].x) * u + (corners[3].x - corners[0].x) * v,
                corners[0].y + (corners[1].y - corners[0].y) * u + (corners[3].y - corners[0].y) * v};
    }
    // A sub-rectangle of local fractions.
    Box Part(float u0, float v0, float u1, float v1) const {
        // The axes stay as they were because they are pixels per local unit; only size shrinks.
        // Length(ex) * size.x therefore still gives the part's width in pixels, and parts can be
        // taken of parts, as DrawSlider does.
        Box b = *this;
        b.corners = {At(u0, v0), At(u1, v0), At(u1, v1), At(u0, v1)};
        b.centre = At((u0 + u1) / 2, (v0 + v1) / 2);
        b.size = {size.x * (u1 - u0), size.y * (v1 - v0)};
        return b;
    }
};

// Maps the element's local rectangle to canvas units and then to window pixels. The corner order
// set here is relied on by At, the quads and the photo's texture coordinates.
template <class Affine> Box BoxOf(const ui::ElementFrame& frame, const Affine& toWindow) {
    const ui::Rect& r = frame.local;
    Box b;
    b.corners = {toWindow.At(frame.ToCanvas(r.min)), toWindow.At(frame.ToCanvas({r.max().x, r.min.y})),
                 toWindow.At(frame.ToCanvas(r.max())), toWindow.At(frame.ToCanvas({r.min.x, r.max().y}))};
    b.centre = toWindow.At(frame.CanvasCentre());
    // The first two columns of the element's matrix are its x and y directions, so the results
    // carry turn and scale but no position.
    b.ex = toWindow.Linear(Vec2(frame.toCanvas[0]));
    b.ey = toWindow.Linear(Vec2(frame.toCanvas[1]));
    b.size = r.size;
    return b;
}

void FillBox(ImDrawList& list, const Box& b, ImU32 color, float roundingPixels) {
    // The quad path is for turned or mirrored boxes and has square corners, as ImGui's quads take
    // no rounding. Its corners go bottom left, top left, top right, bottom right, which is
    // clockwise on screen for an unmirrored box, the winding ImGui expects of filled shapes.
    if (b.upright())
        list.AddRectFilled(b.min(), b.max(), color, roundingPixels);
    else
        list.AddQuadFilled(b.corners[0], b.corners[3], b.corners[2], b.corners[1], color);
}

void OutlineBox(ImDrawList& list, const Box& b, ImU32 color, float roundingPixels, float thickness) {
    if (b.upright())
        list.AddRect(b.min(), b.max(), color, roundingPixels, 0, thickness);
    else
        list.AddQuad(b.corners[0], b.corners[3], b.corners[2], b.corners[1], color, thickness);
}

// The shorter side in window pixels, measured along the element's own axes so that turning it
// changes nothing. Roundings, rims and pie radii are taken from this.
float ShortSidePixels(const Box& b) { return std::min(Length(b.ex) * b.size.x, Length(b.ey) * b.size.y); }

// A pie from `start` (radians, screen angle with y down) sweeping `sweep` (positive: clockwise on screen).
void Pie(ImDrawList& list, ImVec2 centre, float radius, float start, float sweep, ImU32 color) {
    // PathFillConvex needs a convex outline, and a wedge wider than half a turn is not one, so the
    // pie is cut into pieces of at most a quarter turn. A sweep of 216° gives ceil(2.4) = 3 pieces
    // of 72° each.
    const int pieces = std::max(1, static_cast<int>(std::ceil(std::abs(sweep) / (kPi / 2))));
    for (int i = 0; i < pieces; ++i) {
        const float a0 = start + sweep * static_cast<float>(i) / static_cast<float>(pieces);
        const float a1 = start + sweep * static_cast<float>(i + 1) / static_cast<float>(pieces);
        list.PathLineTo(centre);
        // The smaller angle goes first, so a counterclockwise sweep yields outlines with the same
        // winding as a clockwise one.
        list.PathArcTo(centre, radius, std::min(a0, a1), std::max(a0, a1));
        list.PathFillConvex(color);
    }
}

// The part of a filled image that shows.
void DrawFill(ImDrawList& list, const ui::Image& image, const Box& b, ImU32 color, float rounding) {
    // An empty fill draws nothing, which leaves just the track that DrawImage has already laid
    // down.
    const float f = image.fillAmount;
    if (f <= 0) return;
    using Method = ui::Image::FillMethod;
    switch (image.fillMethod) {
    case Method::Horizontal:
        // Origin 1 fills from the right end, any other from the left. With f = 0.3 that is the
        // part from 0.7 to 1, or from 0 to 0.3. The vertical case does the same from the top or
        // the bottom.
        FillBox(list, image.fillOrigin == 1 ? b.Part(1 - f, 0, 1, 1) : b.Part(0, 0, f, 1), color, rounding);
        return;
    case Method::Vertical:
        FillBox(list, image.fillOrigin == 1 ? b.Part(0, 1 - f, 1, 1) : b.Part(0, 0, 1, f), color, rounding);
        return;
    case Method::Radial90:
    case Method::Radial180:
    case Method::Radial360: {
        // The sweep at a full amount; the fill amount scales it below.
        const float range = image.fillMethod == Method::Radial90    ? kPi / 2
                            : image.fillMethod == Method::Radial180 ? kPi
                                                                    : 2 * kPi;
        // Origins 0 bottom, 1 right, 2 top, 3 left; on screen (y down) bottom is +90°.
        const float start = kPi / 2 - static_cast<float>(image.fillOrigin % 4) * kPi / 2;
        // Screen angles grow clockwise as seen (y points down).
        const float sweep = range * f * (image.fillClockwise ? 1.0f : -1.0f);
        // The pie is the circle inscribed in the shorter side, so on an oblong element it doesn't
        // reach the far ends.
        Pie(list, b.centre, 0.5f * ShortSidePixels(b), start, sweep, color);
        return;
    }
    }
}

// Returns the factor for the colour channels and lowers alpha only for a button that can't be
// used. Alpha is otherwise left untouched, so the caller must set it beforehand. An image without
// an active button keeps its full colour, and a pressed one darkens to three quarters.
float ButtonTint(const ui::Button* button, float& alpha) {
    if (!button || !button->isActiveAndEnabled()) return 1;
    if (!button->interactable) {
        alpha = 0.55f;
        return 0.7f;
    }
    return button->isPressed() ? 0.75f : 1.0f;
}

// Whether a label sits on the element (a child with text): its icon then keeps to the left.
bool Labelled(const engine::GameObject& object) {
    // Only direct children count; text deeper in the tree doesn't move the icon.
    for (const engine::Transform* child : object.transform().children()) {
        const auto* text = child->gameObject().GetComponent<ui::Text>();
        if (text && text->isActiveAndEnabled() && !text->text.empty()) return true;
    }
    return false;
}

// A photograph filling its element, cropped about its centre to the element's shape, with the
// rounded corners and light rim of a card.
void DrawPhoto(ImDrawList& list, const PhotoTextures::Photo& photo, const Box& b, const Vec4& tint) {
    // Sizes are in pixels, because the crop must match the shape seen on screen even when the two
    // axes are scaled differently. Boxes under a pixel are dropped, which also keeps the aspect
    // division away from zero.
    const float w = Length(b.ex) * b.size.x, h = Length(b.ey) * b.size.y;
    if (w < 1 || h < 1) return;
    const float boxAspect = w / h, photoAspect = static_cast<float>(photo.width) / static_cast<float>(photo.height);
    ImVec2 uv0(0, 0), uv1(1, 1);
    // The longer dimension of the photo is trimmed equally at both ends. A 1600 by 900 photo in a
    // square box has aspect 1.778, so keep = 0.5625 and u runs from about 0.219 to 0.781 while v
    // stays whole.
    if (photoAspect > boxAspect) {
        const float keep = boxAspect / photoAspect;
        uv0.x = 0.5f - keep / 2;
        uv1.x = 0.5f + keep / 2;
    } else {
        const float keep = photoAspect / boxAspect;
        uv0.y = 0.5f - keep / 2;
        uv1.y = 0.5f + keep / 2;
    }
    // ImGui's OpenGL back end takes the texture's GL name as its ImTextureID; widening to a
    // pointer-sized integer first lets the cast work for a pointer type.
    const auto id = reinterpret_cast<ImTextureID>(static_cast<std::intptr_t>(photo.texture));
    const float rounding = 0.08f * std::min(w, h);
    if (b.upright())
        list.AddImageRounded(id, b.min(), b.max(), uv0, uv1, Color(tint), rounding);
    else // corners as laid out: bottom left, bottom right, top right, top left
        list.AddImageQuad(id, b.corners[3], b.corners[2], b.corners[1], b.corners[0], uv0, {uv1.x, uv0.y}, uv1,
                          {uv0.x, uv1.y}, Color(tint));
    // The rim's alpha follows the tint, so it fades together with the photo.
    OutlineBox(list, b, Color(Vec4(1, 1, 1, 0.55f * tint.w)), rounding, std::max(1.5f, 0.02f * std::min(w, h)));
}

// The levels a lock asks for, from its picture's name ("lock_10": 10), or 0.
int LevelsToOpen(std::string_view sprite) {
    // Everything after the last underscore must be a number: "lock_10" gives 10, while "lock_" and
    // "lock_10a" give 0. The caller takes 0 to mean a plain padlock without a caption.
    const std::size_t at = sprite.rfind('_');
    if (at == std::string_view::npos || !sprite.starts_with("lock")) return 0;
    int levels = 0;
    const auto [end, error] = std::from_chars(sprite.data() + at + 1, sprite.data() + sprite.size(), levels);
    return error == std::errc{} && end == sprite.data() + sprite.size() ? levels : 0;
}

// Under a lock's padlock, what opens it: "FINISH 10 LEVELS".
void DrawLockCaption(UiPainter& painter, int levels, const Box& b, float alpha) {
    // Room for the longest count: "FINISH 2147483647 LEVELS" is 24 characters, so snprintf's
    // return value is also the length stored.
    std::array<char, 32> caption{};
    const int n = std::snprintf(caption.data(), caption.size(), "FINISH %d LEVEL%s", levels, levels == 1 ? "" : "S");
    const float w = Length(b.ex) * b.size.x, h = Length(b.ey) * b.size.y;
    // Limited by width and height alike: a 200 by 100 pixel box allows min(20, 14) = 14 pixel
    // letters.
    const float size = std::min(0.1f * w, 0.14f * h);
    const ImVec2 min = b.min(), max = b.max();
    // The words get a band that starts 42% down the box, below the padlock that DrawImage centres
    // at 72% of the height from the bottom.
    const ImVec2 top(min.x, min.y + 0.42f * h), bottom(max.x, min.y + 0.42f * h + 1.3f * size);
    const std::string_view text(caption.data(), static_cast<std::size_t>(std::max(0, n)));
    // The dark copy, two pixels down and right, must come first so that the caption covers it.
    painter.Text(text, {top.x + 2, top.y + 2}, {bottom.x + 2, bottom.y + 2}, size,
                 Color(Vec4(0, 0, 0, 0.6f * alpha)), 0, 0, false);
    painter.Text(text, top, bottom, size, Color(Vec4(1, 0.86f, 0.3f, alpha)), 0, 0, false);
}

// Draws one picture in layers: a photo if there is one, otherwise a body or fill track, then the
// icon, then a lock's caption. The button only supplies the tint and may be null.
void DrawImage(UiPainter& painter, PhotoTextures& photos, const ui::Image& image, const ui::Button* button,
               const Box& b) {
    ImDrawList& list = painter.list();
    float alpha = 1;
    const float tint = ButtonTint(button, alpha);
    // A photo replaces the whole styled drawing. If it can't be found, the code falls through and
    // the picture is drawn from the words in its name like any other.
    if (PhotoTextures::IsPhoto(image.sprite))
        if (const PhotoTextures::Photo* photo = photos.Find(image.sprite)) {
            const Vec4 c = image.color;
            DrawPhoto(list, *photo, b, {c.x * tint, c.y * tint, c.z * tint, c.w * alpha});
            return;
        }
    const PictureStyle style = StyleOfPicture(image.sprite);
    Vec4 color = PaletteColour(Times(style.color, image.color)); // the palette first: shades follow it
    color = {color.x * tint, color.y * tint, color.z * tint, color.w * alpha};
    // Invisible pictures stop here, before any shape is added to the draw list.
    if (color.w <= 0.003f) return;
    const float shortSide = ShortSidePixels(b);
    const float rounding = style.rounding * shortSide;
    const bool filled = image.imageType == ui::Image::Kind::Filled;
    // A filled image shows track, rim and fill only; its body, gradient and icon are skipped.
    if (filled) {
        // The empty track first, so the part that is used up reads as used up.
        FillBox(list, b, Color(Vec4(0.03f, 0.04f, 0.08f, 0.55f * color.w)), rounding);
        OutlineBox(list, b, Color(Vec4(1, 1, 1, 0.35f * color.w)), rounding,
                   std::max(1.0f, shortSide * 0.06f));
        DrawFill(list, image, b, Color(color), rounding);
    } else if (style.body) {
        FillBox(list, b, Color(color), rounding);
        if (style.gradient && b.upright()) { // a lighter top half reads as a raised button
            const Box top = b.Part(0, 0.5f, 1, 1);
            // Only the top corners are rounded, so the highlight follows the button's outline and
            // ends in a straight edge at mid height.
            list.AddRectFilled(top.min(), top.max(), Color(Vec4(1, 1, 1, 0.14f * color.w)), rounding,
                               ImDrawFlags_RoundCornersTop);
        }
        if (style.border)
            OutlineBox(list, b, Color(Lighter(color, 0.45f)), rounding, std::max(1.5f, shortSide * 0.04f));
    }
    if (style.icon != Icon::None && !filled) {
        const int levelsToOpen = style.icon == Icon::Lock ? LevelsToOpen(image.sprite) : 0;
        // The icon moves aside only on a button clearly wider than tall; on a squarer one the
        // square at the left would take most of the room the label needs.
        const bool besideLabel = style.body && b.size.x > 1.5f * b.size.y && Labelled(image.gameObject());
        // Half the icon's side in local units. A labelled 300 by 80 button gives 0.5 * 80 * 0.5 =
        // 20, so the icon is 40 units across, centred at u = 40 / 300, which is 40 units from the
        // left edge.
        const float half = 0.5f * std::min(b.size.x, b.size.y) *
                           (levelsToOpen  ? 0.26f
                            : besideLabel ? 0.5f
                            : style.body  ? 0.7f
                                          : 1.0f);
        // Beside a label the icon takes a square at the left end of the button; a lock that says
        // what opens it keeps its padlock above the words.
        const ImVec2 centre = besideLabel    ? b.At(0.5f * b.size.y / b.size.x, 0.5f)
                              : levelsToOpen ? b.At(0.5f, 0.72f)
                                             : b.centre;
        // Scaling the axes by half makes the icon's coordinates −1..1 span exactly its square,
        // turned along with the element.
        const IconFrame frame{centre, {b.ex.x * half, b.ex.y * half}, {b.ey.x * half, b.ey.y * half}};
        // On a body the icon is a lighter shade of it, to stand out; without one the icon itself
        // carries the picture's colour.
        DrawIcon(list, style.icon, frame, Color(style.body ? Lighter(color, 0.6f) : color));
        // The caption is laid out from the bounding box in upright text, so a turned lock goes
        // without it.
        if (levelsToOpen && b.upright()) DrawLockCaption(painter, levelsToOpen, b, alpha);
    }
}

// Green weighs most and blue least, as the eye sees them. The weights add up to 1, so white gives
// 1 and the thresholds below are on a 0..1 scale.
float Luminance(const Vec4& c) { return 0.2126f * c.x + 0.7152f * c.y + 0.0722f * c.z; }

// A light label on a light picture (white on a yellow star) is drawn dark instead, so it reads.
Vec4 ReadableColour(const ui::Text& text) {
    // Only an active Image on the direct parent counts as the background. The label changes when
    // its own luminance is at least 0.8 and the picture's at least 0.6 with half opacity or more:
    // a picture of (1, 0.85, 0.2) has about 0.83, so white text on it turns dark. The label's
    // alpha is kept, so fades still work.
    const engine::Transform* parent = text.transform().parent();
    const auto* under = parent ? parent->gameObject().GetComponent<ui::Image>() : nullptr;
    if (!under || !under->isActiveAndEnabled() || Luminance(text.color) < 0.8f) return text.color;
    const Vec4 behind = Times(StyleOfPicture(under->sprite).color, under->color);
    if (behind.w < 0.5f || Luminance(behind) < 0.6f) return text.color;
    return {0.08f, 0.08f, 0.1f, text.color.w};
}

void DrawText(UiPainter& painter, const ui::Text& text, const Box& b) {
    if (text.text.empty() || text.color.w <= 0.003f) return;
    // Letters grow with the element's scale, as a label popping in from nothing does.
    const float size = static_cast<float>(text.fontSize) * Length(b.ey);
    // Below one pixel nothing legible would appear, as at the start of a label growing from zero
    // scale.
    if (size < 1) return;
    // Relies on the alignment values running row by row from upper left to lower right: 5 gives 5
    // % 3 - 1 = 1 (right) and 5 / 3 - 1 = 0 (middle), the codes UiPainter::Text takes.
    const int a = static_cast<int>(text.alignment);
    const int horizontal = a % 3 - 1;
    const int vertical = a / 3 - 1; // upper, middle, lower
    // Rotated labels are rare (none on a wheel); they are drawn upright around their centre.
    const ImVec2 half(Length(b.ex) * b.size.x / 2, Length(b.ey) * b.size.y / 2);
    // Built from the axis lengths instead of the corners, so a turned label keeps its own width
    // for wrapping.
    const ImVec2 min(b.centre.x - half.x, b.centre.y - half.y), max(b.centre.x + half.x, b.centre.y + half.y);
    const float shadow = std::max(1.0f, size * 0.05f);
    const Vec4 readable = ReadableColour(text);
    // The shadow contrasts with the colour really drawn, so it is chosen after ReadableColour has
    // had its say.
    const float shade = Luminance(readable) < 0.5f ? 1.0f : 0.0f; // a dark label gets a light shadow
    painter.Text(text.text, {min.x + shadow, min.y + shadow}, {max.x + shadow, max.y + shadow}, size,
                 Color(Vec4(shade, shade, shade, 0.45f * text.color.w)), horizontal, vertical, true);
    // The palette comes after the readability choice, so that the choice is made on the text's own
    // colour.
    const ImU32 color = Color(PaletteColour(readable));
    painter.Text(text.text, min, max, size, color, horizontal, vertical, true);
    // Bold is imitated by a second copy one pixel to the right, in the same colour; no separate
    // bold font is used.
    if (text.fontStyle == ui::Text::Style::Bold || text.fontStyle == ui::Text::Style::BoldItalic)
        painter.Text(text.text, {min.x + 1, min.y}, {max.x + 1, max.y}, size, color, horizontal, vertical,
                     true);
}

void DrawSlider(ImDrawList& list, const ui::Slider& slider, const Box& b) {
    // Direction splits into an axis and a flip, so the four cases share one path: along is the
    // knob's place from the left or bottom, whichever way the value grows.
    const bool vertical = slider.direction == ui::Slider::Direction::BottomToTop ||
                          slider.direction == ui::Slider::Direction::TopToBottom;
    const bool reversed = slider.direction == ui::Slider::Direction::RightToLeft ||
                          slider.direction == ui::Slider::Direction::TopToBottom;
    const float t = std::clamp(slider.normalizedValue(), 0.0f, 1.0f);
    const float along = reversed ? 1 - t : t;
    // The track is the middle fifth of the box across its thickness, while the knob uses all of
    // it.
    const Box track = vertical ? b.Part(0.4f, 0, 0.6f, 1) : b.Part(0, 0.4f, 1, 0.6f);
    const float rounding = 0.5f * ShortSidePixels(track);
    const float alpha = slider.interactable ? 1.0f : 0.5f;
    FillBox(list, track, Color(Vec4(0.1f, 0.1f, 0.14f, 0.8f * alpha)), rounding);
    // The fill runs from the end where the value is lowest to the knob. Right to left at t = 0.25,
    // along is 0.75 and the part from 0.75 to 1 is filled.
    const Box fill = vertical ? (reversed ? track.Part(0, along, 1, 1) : track.Part(0, 0, 1, along))
                              : (reversed ? track.Part(along, 0, 1, 1) : track.Part(0, 0, along, 1));
    FillBox(list, fill, Color(Vec4(0.95f, 0.6f, 0.1f, alpha)), rounding);
    const ImVec2 knob = vertical ? b.At(0.5f, along) : b.At(along, 0.5f);
    // The knob's centre travels the full length of the box, so at either extreme half of it
    // reaches past the end.
    const float radius = 0.5f * std::min(Length(b.ex) * b.size.x, Length(b.ey) * b.size.y);
    list.AddCircleFilled(knob, radius, Color(Vec4(0.97f, 0.97f, 0.97f, alpha)));
    list.AddCircle(knob, radius, Color(Vec4(0.2f, 0.2f, 0.25f, alpha)), 0, 2);
}

void DrawInputField(UiPainter& painter, const ui::InputField& field, const Box& b, float pixelsPerUnit,
                    double realTime) {
    ImDrawList& list = painter.list();
    const float rounding = 0.15f * ShortSidePixels(b);
    FillBox(list, b, Color(Vec4(0.96f, 0.96f, 0.98f, field.interactable ? 0.95f : 0.6f)), rounding);
    OutlineBox(list, b, Color(field.isFocused() ? Vec4(1.0f, 0.7f, 0.1f, 1) : Vec4(0.3f, 0.3f, 0.35f, 1)),
               rounding, 2);
    // Letters take 55% of the field's height, at most 48 units, before conversion to pixels: a
    // height of 60 gives 33 units, and 100 is capped at 48, or 96 pixels at two pixels per unit.
    const float size = std::min(b.size.y * 0.55f, 48.0f) * pixelsPerUnit;
    const float pad = size * 0.4f;
    const ImVec2 min(b.min().x + pad, b.min().y), max(b.max().x - pad, b.max().y);
    const bool empty = field.text().empty();
    // An empty field shows its placeholder in grey. Either way the text stays on one line from the
    // left, which the caret position below depends on.
    painter.Text(empty ? field.placeholder : field.text(), min, max, size,
                 Color(empty ? Vec4(0.45f, 0.45f, 0.5f, 1) : Vec4(0.08f, 0.08f, 0.1f, 1)), -1, 0, false);
    // Shown in the first half of every second. The text must be measured at the size it was drawn
    // with, or the caret would drift from its end; over a placeholder it stays at the start.
    if (field.isFocused() && std::fmod(realTime, 1.0) < 0.5) { // a blinking caret after the text
        const float x = min.x + (empty ? 0 : painter.MeasureText(field.text(), size).x) + 2;
        const float mid = (min.y + max.y) / 2;
        list.AddLine({x, mid - size * 0.55f}, {x, mid + size * 0.55f}, Color(Vec4(0.1f, 0.1f, 0.1f, 1)), 2);
    }
}

} // namespace

// Measured along x only, so it stands for both directions only where the canvas is scaled evenly.
float UiRenderer::Affine::scale() const { return Length(ex); }

UiRenderer::UiRenderer() { canvases_.reserve(16); }

// Draws a whole frame and returns its number of draw calls. A null worldViewProjection leaves out
// the world canvases, a null focused object the focus ring, and null adverts the overlay.
int UiRenderer::Draw(int width, int height, float deltaSeconds, double realTime,
                     const engine::Mat4* worldViewProjection, const engine::GameObject* focused,
                     AdOverlay* adverts) {
    // DrawNode reads the focused object and the time from these members, so they are set before
    // any canvas is drawn.
    width_ = width;
    height_ = height;
    focused_ = focused;
    realTime_ = realTime;
    painter_.BeginFrame(width, height, deltaSeconds);

    const auto w = static_cast<float>(width), h = static_cast<float>(height);
    if (worldViewProjection) { // name tags and signs in the world, under the screen UI
        for (ui::Canvas* canvas : ui::Canvas::All()) {
            if (canvas->isScreenCanvas() || !canvas->isRootCanvas()) continue;
            // The canvas is the plane z = 0 of its own space, so points on it need only x and y.
            const engine::Mat4 toClip = *worldViewProjection * canvas->transform().localToWorldMatrix();
            auto project = [&](float x, float y, float& depth) {
                // Divides by w and maps −1..1 to the window, flipping y. On an 800 by 600 window,
                // clip x = y = 1 with w = 2 lands at (600, 150).
                const Vec4 clip = toClip * Vec4(x, y, 0, 1);
                depth = clip.w;
                return ImVec2((clip.x / clip.w * 0.5f + 0.5f) * w, (0.5f - clip.y / clip.w * 0.5f) * h);
            };
            float w0 = 0, w1 = 0, w2 = 0;
            // The images of the origin and the two unit points define a flat mapping for the whole
            // canvas. Perspective across it is thus approximated, which allows the same 2D drawing
            // code as for the screen.
            const ImVec2 o = project(0, 0, w0), x = project(1, 0, w1), y = project(0, 1, w2);
            // A point at or near w = 0 would project to a huge or infinite position, so all three
            // must lie clearly in front before they are used.
            if (w0 <= 0.05f || w1 <= 0.05f || w2 <= 0.05f) continue; // behind the camera
            DrawCanvas(*canvas, {o, {x.x - o.x, x.y - o.y}, {y.x - o.x, y.y - o.y}});
        }
    }

    // The list is rebuilt each frame, while clearing keeps its storage.
    canvases_.clear();
    for (ui::Canvas* c : ui::Canvas::All())
        if (c->isScreenCanvas() && c->isRootCanvas()) canvases_.push_back(c);
    // Overlay canvases come last whatever their sortingOrder: an overlay of order −5 still covers
    // a camera canvas of order 10. The order counts only within each group.
    SortStable(canvases_, [](const ui::Canvas* a, const ui::Canvas* b) {
        const bool aOverlay = a->renderMode == ui::Canvas::RenderMode::ScreenSpaceOverlay;
        const bool bOverlay = b->renderMode == ui::Canvas::RenderMode::ScreenSpaceOverlay;
        if (aOverlay != bOverlay) return bOverlay;
        return a->sortingOrder < b->sortingOrder;
    });
    for (ui::Canvas* canvas : canvases_) {
        const float s = canvas->scaleFactor();
        // Puts the canvas origin at the window's bottom left. With s = 2 and h = 600, canvas point
        // (10, 20) becomes (20, 560).
        DrawCanvas(*canvas, {{0, h}, {s, 0}, {0, -s}}); // canvas y grows up, window y down
    }
    // Adverts go in after every canvas, so they cover the UI, but before EndFrame, which submits
    // the list.
    if (adverts) adverts->Draw(painter_, width, height);
    return painter_.EndFrame();
}

void UiRenderer::DrawCanvas(ui::Canvas& canvas, const Affine& toWindow) {
    // The walk's order decides which element covers which. The callback returns true for every
    // node, including those DrawNode skips.
    ui::WalkCanvas(canvas, [&](const ui::UiNode& node) {
        DrawNode(node, toWindow);
        return true;
    });
}

void UiRenderer::DrawNode(const ui::UiNode& node, const Affine& toWindow) {
    const engine::GameObject& object = node.object;
    // Missing components come back null, and one object may carry several, so each is tested both
    // for presence and for being active.
    const auto* image = object.GetComponent<ui::Image>();
    const auto* text = object.GetComponent<ui::Text>();
    const auto* slider = object.GetComponent<ui::Slider>();
    const auto* field = object.GetComponent<ui::InputField>();
    // The focused object gets its ring even if it has no active component to draw.
    const bool isFocused = focused_ && &object == focused_;
    const bool drawsSomething =
        (image && image->isActiveAndEnabled()) || (text && text->isActiveAndEnabled()) ||
        (slider && slider->isActiveAndEnabled()) || (field && field->isActiveAndEnabled()) || isFocused;
    if (!drawsSomething) return;

    ImDrawList& list = painter_.list();
    constexpr float kHuge = 1e30f;
    // A clip rectangle of 1e30 or more in either direction is treated as no clipping.
    const bool clipped = node.clip.size.x < kHuge && node.clip.size.y < kHuge;
    if (clipped) {
        const ImVec2 a = toWindow.At(node.clip.min), c = toWindow.At(node.clip.max());
        // Corners are sorted after mapping because y flips on the way to the window. The last
        // argument intersects with the clip already in force, so this can only narrow it.
        list.PushClipRect({std::min(a.x, c.x), std::min(a.y, c.y)}, {std::max(a.x, c.x), std::max(a.y, c.y)},
                          true);
    }
    const Box box = BoxOf(node.frame, toWindow);
    const float pixelsPerUnit = toWindow.scale();
    // Fixed layers within one object: picture, slider, field, text, and the focus ring over them
    // all.
    if (image && image->isActiveAndEnabled())
        DrawImage(painter_, photos_, *image, object.GetComponent<ui::Button>(), box);
    if (slider && slider->isActiveAndEnabled()) DrawSlider(list, *slider, box);
    if (field && field->isActiveAndEnabled()) DrawInputField(painter_, *field, box, pixelsPerUnit, realTime_);
    if (text && text->isActiveAndEnabled()) DrawText(painter_, *text, box);
    if (isFocused) OutlineBox(list, box, IM_COL32(255, 210, 40, 255), 0.2f * ShortSidePixels(box), 4);
    // Must pair with the push above under the same condition, or the clip would carry over to
    // later elements.
    if (clipped) list.PopClipRect();
}

} // namespace render
