/*
 * Checks where UI elements land on a canvas and how large a canvas becomes for a given screen.
 * Scenes are built from JSON text, and the results are read back as canvas rectangles, scale
 * factors and canvas sizes. The placement test keeps the screen as it is and varies the element;
 * the two scaling tests keep the canvases and change the screen size or the player's interface
 * scale, expecting the same canvas objects to follow without a reload.
 */
#include "testkit/EngineFixture.h"
#include "ui_test_scene.h"

#include "engine/app/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"

namespace {

class UiLayoutTest : public testkit::EngineTest {};

TEST_F(UiLayoutTest, AnchorsPivotSizeAndTransformPlaceElementsOnTheCanvas) {
    struct Case {
        const char* what;
        const char* element; // components and transform of "E", a child of a 400×400 panel at the centre
        float minX, minY, width, height;
    };
    // The canvas is 1920×1080 with y growing upwards, so the centred panel spans 760 to 1160 in x
    // and 340 to 740 in y. The expected numbers follow from that: the bottom-left case starts at
    // 760 + 30 and 340 + 40, and the top-right case at 1160 - 10 - 100 and 740 - 10 - 50.
    const Case cases[] = {
        {"centred", R"("components": [{"type": "RectTransform", "sizeDelta": [200, 100]}])", 860, 490, 200,
         100},
        {"stretched with a margin",
         R"("components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-20, -20]}])",
         770, 350, 380, 380},
        {"no layout fills the parent", R"("components": [])", 760, 340, 400, 400},
        {"bottom-left corner, pivot at its own corner, offset",
         R"("transform": {"position": [30, 40, 0]}, "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "sizeDelta": [100, 50]}])",
         790, 380, 100, 50},
        {"top-right corner, pivot at its own corner",
         R"("transform": {"position": [-10, -10, 0]}, "components": [{"type": "RectTransform", "anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1], "sizeDelta": [100, 50]}])",
         1050, 680, 100, 50},
        {"scaled about its pivot",
         R"("transform": {"scale": [2, 0.5, 1]}, "components": [{"type": "RectTransform", "sizeDelta": [100, 100]}])",
         860, 515, 200, 50},
        {"turned a quarter",
         R"("transform": {"rotation": [0, 0, 90]}, "components": [{"type": "RectTransform", "sizeDelta": [200, 100]}])",
         910, 440, 100, 200},
    };
    int i = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LoadSceneText(R"({"objects": [{"name": "C", "components": [{"type": "Canvas"}], "children": [
            {"name": "Panel", "components": [{"type": "RectTransform", "sizeDelta": [400, 400]}],
             "children": [{"name": "E", )" +
                          std::string(c.element) + "}]}]}]}",
                      "Layout" + std::to_string(i++));
        // Asked of the object rather than of a RectTransform, because the case without a layout
        // has no such component. The bounds are those after scale and rotation.
        const engine::ui::Rect r = engine::ui::FrameOf(Find("/C/Panel/E")).CanvasBounds();
        EXPECT_NEAR(r.min.x, c.minX, 1e-3);
        EXPECT_NEAR(r.min.y, c.minY, 1e-3);
        EXPECT_NEAR(r.size.x, c.width, 1e-3);
        EXPECT_NEAR(r.size.y, c.height, 1e-3);
    }
}

TEST_F(UiLayoutTest, CanvasScalesWithTheScreenFromItsReferenceSize) {
    LoadSceneText(R"({"objects": [{"name": "C", "components": [{"type": "Canvas"}]},
                                  {"name": "W", "components": [{"type": "Canvas", "matchWidthOrHeight": 0}]}]})");
    auto* c = Find("C").GetComponent<engine::ui::Canvas>();
    auto* w = Find("W").GetComponent<engine::ui::Canvas>();
    EXPECT_FLOAT_EQ(c->scaleFactor(), 1);

    engine::Screen::SetSize(1280, 720); // the window's size
    EXPECT_NEAR(c->scaleFactor(), 2.0f / 3.0f, 1e-5);
    EXPECT_NEAR(c->size().x, 1920, 1e-2);
    EXPECT_NEAR(c->ScreenToCanvas({640, 360}).x, 960, 1e-2);

    engine::Screen::SetSize(2400, 1080); // wider: matching halfway splits the difference
    // The two ratios are 1.25 for the width and 1 for the height; halfway between them is their
    // geometric mean, about 1.118, not the average 1.125.
    EXPECT_NEAR(c->scaleFactor(), std::sqrt(2400.0f / 1920.0f), 1e-5);
    EXPECT_NEAR(w->scaleFactor(), 2400.0f / 1920.0f, 1e-5) << "matching the width";
    EXPECT_NEAR(w->size().y, 1080 / (2400.0f / 1920.0f), 1e-2);
}

// The player's interface size enlarges a canvas; one that keeps its reference width grows only
// while that width still fits the screen, and shrinks like any other.
TEST_F(UiLayoutTest, ACanvasThatKeepsItsWidthGrowsOnlyWhileItFits) {
    LoadSceneText(R"({"objects": [{"name": "C", "components": [{"type": "Canvas"}]},
                                  {"name": "K", "components": [{"type": "Canvas", "matchWidthOrHeight": 0,
                                                                 "keepReferenceWidth": true}]}]})");
    auto* c = Find("C").GetComponent<engine::ui::Canvas>();
    auto* k = Find("K").GetComponent<engine::ui::Canvas>();
    const struct {
        int width, height;
        // For the 3840×1080 row, the free canvas scales by sqrt(2 × 1) × 1.25, about 1.768, which
        // leaves 3840 / 1.768 = 2172 units. The kept one would scale by 2.5 and shrink to 1536
        // units, so it stays at 1920.
        float interface, free, kept; // canvas widths
    } cases[] = {
        {1920, 1080, 1.25f, 1536, 1920}, {1280, 720, 1.25f, 1536, 1920}, {1440, 1080, 1.0f, 1663, 1920},
        {1920, 1080, 0.75f, 2560, 2560}, {3840, 1080, 1.25f, 2172, 1920},
    };
    for (const auto& t : cases) {
        engine::Screen::SetSize(t.width, t.height);
        engine::Screen::SetInterfaceScale(t.interface);
        EXPECT_NEAR(c->size().x, t.free, 1) << t.width << "x" << t.height << " at " << t.interface;
        EXPECT_NEAR(k->size().x, t.kept, 1) << t.width << "x" << t.height << " at " << t.interface;
    }
    // The interface scale belongs to Screen and not to a canvas, so it is put back to 1 by hand.
    engine::Screen::SetInterfaceScale(1);
}

} // namespace
