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
    EXPECT_NEAR(c->scaleFactor(), std::sqrt(2400.0f / 1920.0f), 1e-5);
    EXPECT_NEAR(w->scaleFactor(), 2400.0f / 1920.0f, 1e-5) << "matching the width";
    EXPECT_NEAR(w->size().y, 1080 / (2400.0f / 1920.0f), 1e-2);
}

} // namespace
