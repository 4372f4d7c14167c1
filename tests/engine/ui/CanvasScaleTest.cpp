// The canvas scaled from its 1080 x 1920 reference onto phone-shaped screens.
#include "UiTestSupport.h"

namespace pl::test {
namespace {

using CanvasScaleTest = UiTest;

TEST_F(CanvasScaleTest, ElementsLandWhereTheReferenceLayoutPutsThem) {
    Canvas* canvas = MakeCanvas();
    // 200 x 100 in the top-right corner, 20 in from the right and 30 down from the top.
    RectTransform* corner = MakeRect(canvas, "corner", {1, 1}, {1, 1}, {1, 1}, {200, 100}, {-20, -30});
    // A bar along the bottom: 20 from each side, 150 tall, 20 above the bottom edge.
    RectTransform* bar = MakeRect(canvas, "bar", {0, 0}, {1, 0}, {.5f, 0}, {-40, 150}, {0, 20});

    struct Case {
        const char* name;
        int w, h;
        float match;
        float scale;
        Vec2 canvasSize;
        Rect corner, bar;  // screen pixels, origin bottom-left
    } cases[] = {
        // 9:16: half the reference, everything halves.
        {"9:16 540x960", 540, 960, 0.f, 0.5f, {1080, 1920}, {430, 895, 100, 50}, {10, 10, 520, 75}},
        // 9:19.5: the width matches at scale 1, the canvas grows to 2340 tall.
        {"9:19.5 1080x2340", 1080, 2340, 0.f, 1.f, {1080, 2340}, {860, 2210, 200, 100}, {20, 20, 1040, 150}},
        // 3:4 matching width: scale 1536/1080, the canvas is 1080 x 1440.
        {"3:4 1536x2048", 1536, 2048, 0.f, 1.422222f, {1080, 1440},
         {1223.111f, 1863.111f, 284.444f, 142.222f}, {28.444f, 28.444f, 1479.111f, 213.333f}},
        // 3:4 matching height: scale 2048/1920, the canvas is 1440 x 1920.
        {"3:4 1536x2048 match height", 1536, 2048, 1.f, 1.066667f, {1440, 1920},
         {1301.333f, 1909.333f, 213.333f, 106.667f}, {21.333f, 21.333f, 1493.333f, 160.f}},
        // Back to 9:16: the same canvas follows a change of screen.
        {"9:16 again", 540, 960, 0.f, 0.5f, {1080, 1920}, {430, 895, 100, 50}, {10, 10, 520, 75}},
    };
    canvas->screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    for (const Case& c : cases) {
        canvas->matchWidthOrHeight = c.match;
        SetScreen(c.w, c.h);
        ui.BuildFrame();
        EXPECT_NEAR(canvas->scaleFactor, c.scale, 1e-5f) << c.name;
        ExpectNear(canvas->size(), c.canvasSize, 0.01f, c.name);
        ExpectRect(corner->ScreenRect(), c.corner.x, c.corner.y, c.corner.width, c.corner.height,
                   std::string(c.name) + " corner", 0.01f);
        ExpectRect(bar->ScreenRect(), c.bar.x, c.bar.y, c.bar.width, c.bar.height, std::string(c.name) + " bar", 0.01f);
        // In canvas units the corner element is where the reference layout says, whatever the screen.
        const auto cc = corner->GetCanvasCorners();
        ExpectNear(cc[2], c.canvasSize - Vec2(20, 30), 0.01f, std::string(c.name) + " canvas corner");
    }
}

// The default: the canvas covers at least the reference both ways, so what the reference layout
// places inside 1080 x 1920 stays on screen whatever the shape; one dp is three canvas units.
TEST_F(CanvasScaleTest, ExpandKeepsTheWholeReferenceOnEveryShape) {
    Canvas* canvas = MakeCanvas();
    // A button centred 880 below the middle (its bottom 80 above the reference's bottom edge),
    // and a bar across the top.
    RectTransform* low = MakeRect(canvas, "low", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {400, 160}, {0, -800});
    RectTransform* top = MakeRect(canvas, "top", {0, 1}, {1, 1}, {.5f, 1}, {0, 100}, {0, 0});
    struct Case {
        const char* name;
        int w, h;
        float scale;
        Vec2 canvasSize;
        Rect low, top;  // screen pixels
        float dp;       // pixels in one dp
    } cases[] = {
        {"9:16 540x960", 540, 960, 0.5f, {1080, 1920}, {170, 40, 200, 80}, {0, 910, 540, 50}, 1.5f},
        {"9:21 540x1260", 540, 1260, 0.5f, {1080, 2520}, {170, 190, 200, 80}, {0, 1210, 540, 50}, 1.5f},
        {"3:4 720x960", 720, 960, 0.5f, {1440, 1920}, {260, 40, 200, 80}, {0, 910, 720, 50}, 1.5f},
        // The view of a 960 x 540 window (3:4 between bars).
        {"3:4 405x540", 405, 540, 0.28125f, {1440, 1920}, {146.25f, 22.5f, 112.5f, 45}, {0, 511.875f, 405, 28.125f},
         0.84375f},
    };
    for (const Case& c : cases) {
        SetScreen(c.w, c.h);
        ui.BuildFrame();
        EXPECT_NEAR(canvas->scaleFactor, c.scale, 1e-5f) << c.name;
        EXPECT_NEAR(Canvas::DpPixels(Vec2(c.w, c.h)), c.dp, 1e-5f) << c.name;
        EXPECT_NEAR(Canvas::DpPixels(Vec2(c.w, c.h)), canvas->scaleFactor * Canvas::kUnitsPerDp, 1e-5f) << c.name;
        ExpectNear(canvas->size(), c.canvasSize, 0.01f, c.name);
        ExpectRect(low->ScreenRect(), c.low.x, c.low.y, c.low.width, c.low.height, std::string(c.name) + " low", 0.01f);
        ExpectRect(top->ScreenRect(), c.top.x, c.top.y, c.top.width, c.top.height, std::string(c.name) + " top", 0.01f);
    }
}

TEST_F(CanvasScaleTest, MatchHalfwayBlendsInLogSpace) {
    Canvas* canvas = MakeCanvas();
    canvas->screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    canvas->matchWidthOrHeight = 0.5f;
    // Twice the reference width and half its height: the two pulls cancel.
    SetScreen(2160, 960);
    ui.BuildFrame();
    EXPECT_NEAR(canvas->scaleFactor, 1.f, 1e-5f);
    ExpectNear(canvas->size(), {2160, 960}, 0.01f, "canvas size");
}

TEST_F(CanvasScaleTest, ConstantPixelSizeKeepsTheGivenScale) {
    Canvas* canvas = MakeCanvas();
    canvas->scaleMode = CanvasScaleMode::ConstantPixelSize;
    canvas->scaleFactor = 2.f;
    SetScreen(1000, 800);
    ui.BuildFrame();
    EXPECT_FLOAT_EQ(canvas->scaleFactor, 2.f);
    ExpectNear(canvas->size(), {500, 400}, 0.01f, "canvas size");
}

}  // namespace
}  // namespace pl::test
