/*
 * Paints the adverts the ad screen holds and reports the player's closing of one back to it. Draw,
 * Press and Dismiss each start with Refresh, so all three work on a copy that matches the screen's
 * present revision. Draw also leaves behind the close button's rectangle in window pixels, which
 * Press tests, so a press is judged against the last drawn frame. Press hands a hit to Dismiss,
 * which alone decides whether the advert counts as completed.
 */
#include "render/AdOverlay.h"

#include "render/UiPainter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string_view>

namespace render {
namespace {

constexpr ImU32 kShade = IM_COL32(0, 0, 0, 215);
constexpr ImU32 kCard = IM_COL32(246, 246, 250, 255);
constexpr ImU32 kInk = IM_COL32(30, 32, 40, 255);
constexpr ImU32 kAccent = IM_COL32(40, 120, 230, 255);
constexpr ImU32 kBanner = IM_COL32(250, 250, 252, 240);

bool Rewarded(std::string_view kind) { return kind == "rewarded" || kind == "rewarded_interstitial"; }

std::string_view TitleOf(std::string_view kind) {
    if (kind == "consent_form") return "Your privacy choices";
    if (Rewarded(kind)) return "Rewarded advert";
    if (kind == "app_open") return "Welcome back";
    return "Advertisement";
}

// A banner's strip: the sizes of the common formats scaled to the window, at its anchor.
void BannerRect(std::string_view kind, std::string_view position, float w, float h, ImVec2& min,
                ImVec2& max) {
    // Strips never shrink below their base size: a window 1080 high gives 1.5, so a plain banner
    // is 480 by 75, while one 600 high keeps 320 by 50. A position that names no edge on an axis
    // is centred on it.
    const float scale = std::max(1.0f, h / 720.0f);
    const ImVec2 size = kind == "mrec" ? ImVec2(300 * scale, 250 * scale) : ImVec2(320 * scale, 50 * scale);
    const bool top = position.starts_with("top"), bottom = position.starts_with("bottom");
    const bool left = position.ends_with("left"), right = position.ends_with("right");
    const float x = left ? 0 : right ? w - size.x : 0.5f * (w - size.x);
    const float y = top ? 0 : bottom ? h - size.y : 0.5f * (h - size.y);
    min = {x, y};
    max = {x + size.x, y + size.y};
}

} // namespace

void AdOverlay::Refresh() {
    const std::uint64_t revision = screen_.revision();
    if (revision == seen_) return; // copies (and their strings) only when the screen changed
    seen_ = revision;
    current_ = screen_.Current();
    banners_ = screen_.Banners();
}

void AdOverlay::Draw(UiPainter& painter, int width, int height) {
    Refresh();
    ImDrawList& list = painter.list();
    const auto w = static_cast<float>(width), h = static_cast<float>(height);
    const float unit = h / 1080.0f;
    for (const auto& banner : banners_) {
        ImVec2 min, max;
        BannerRect(banner.kind, banner.position, w, h, min, max);
        list.AddRectFilled(min, max, kBanner, 4 * unit);
        list.AddRect(min, max, kAccent, 4 * unit, 0, 2 * unit);
        painter.Text(banner.kind == "mrec" ? "Sponsored" : "Ad", min, max, 26 * unit, kInk, 0, 0, false);
    }
    // Cleared before the early return, so no button from an earlier frame remains once the advert
    // is gone.
    closeMin_ = closeMax_ = {};
    if (!current_) return;

    list.AddRectFilled({0, 0}, {w, h}, kShade);
    const ImVec2 cardMin(0.2f * w, 0.18f * h), cardMax(0.8f * w, 0.82f * h);
    list.AddRectFilled(cardMin, cardMax, kCard, 18 * unit);
    painter.Text(TitleOf(current_->kind), {cardMin.x, cardMin.y + 40 * unit},
                 {cardMax.x, cardMin.y + 140 * unit}, 64 * unit, kInk, 0, 0, false);
    const std::string_view from =
        current_->network == platform::AdNetworkId::Primary ? "primary network" : "second network";
    painter.Text(from, {cardMin.x, cardMin.y + 150 * unit}, {cardMax.x, cardMin.y + 210 * unit}, 34 * unit,
                 IM_COL32(110, 112, 125, 255), 0, 0, false);

    // Rounded up below, so 4.2 seconds left reads "5 s", and "0 s" appears only once the time has
    // run out.
    const double left = std::max(0.0, current_->closesAt - clock_.Now());
    const bool runOut = left <= 0;
    // Whole seconds left, drawn from a fixed buffer: no text is built per frame on the heap.
    char seconds[32];
    const int n = std::snprintf(seconds, sizeof seconds, "%d s", static_cast<int>(std::ceil(left)));
    painter.Text(std::string_view(seconds, static_cast<std::size_t>(std::max(0, n))), {cardMin.x, 0.45f * h},
                 {cardMax.x, 0.58f * h}, 96 * unit, kAccent, 0, 0, false);

    const bool consent = current_->kind == "consent_form";
    const bool rewarded = Rewarded(current_->kind);
    // The order matters: consent has one label whatever the time, and a rewarded advert stops
    // offering a skip as soon as its time is up, the same moment from which Dismiss counts it as
    // completed.
    const std::string_view close = consent    ? "ACCEPT"
                                   : runOut   ? "CLOSE"
                                   : rewarded ? "SKIP (NO REWARD)"
                                              : "CLOSE";
    closeMin_ = {0.5f * w - 230 * unit, cardMax.y - 150 * unit};
    closeMax_ = {0.5f * w + 230 * unit, cardMax.y - 50 * unit};
    list.AddRectFilled(closeMin_, closeMax_, kAccent, 50 * unit);
    painter.Text(close, closeMin_, closeMax_, 40 * unit, IM_COL32(255, 255, 255, 255), 0, 0, false);
}

bool AdOverlay::Press(float x, float y) {
    Refresh();
    if (!current_) return false;
    if (x >= closeMin_.x && x <= closeMax_.x && y >= closeMin_.y && y <= closeMax_.y) Dismiss();
    return true;
}

// With closesAt at 30, a rewarded advert dismissed at 29.9 finishes as not completed and at 30 as
// completed; other kinds complete at any time. current_ stays set here until a Refresh finds a new
// revision.
bool AdOverlay::Dismiss() {
    Refresh();
    if (!current_) return false;
    // A consent form is answered; a rewarded advert closed before its time earns nothing.
    const bool completed = !Rewarded(current_->kind) || clock_.Now() >= current_->closesAt;
    return screen_.Finish(completed);
}

} // namespace render
