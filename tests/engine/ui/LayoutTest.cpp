// Anchors, pivots and the tie between anchoredPosition and the Transform's localPosition.
#include "UiTestSupport.h"

namespace pl::test {
namespace {

class LayoutTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        canvas = MakeCanvas();
        // A 400 x 200 panel in the middle of a 1080 x 1920 canvas at scale 1.
        panel = MakeRect(canvas, "Panel", RectTransform::kCentre, RectTransform::kCentre, RectTransform::kCentre,
                         {400, 200});
        ui.BuildFrame();
    }
    // The element's rect in its parent's space.
    static Rect InParent(RectTransform& rt) {
        const Rect r = rt.rect();
        const Vec3 p = rt.transform().localPosition();
        return {p.x + r.x, p.y + r.y, r.width, r.height};
    }
    Canvas* canvas = nullptr;
    RectTransform* panel = nullptr;
};

TEST_F(LayoutTest, AnchorsPivotAndSizeDeltaPlaceTheRectInItsParent) {
    // The parent's rect is (-200, -100) to (200, 100).
    struct Case {
        const char* name;
        Vec2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
        Rect expected;
    } cases[] = {
        {"centred", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {100, 50}, {0, 0}, {-50, -25, 100, 50}},
        {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {100, 50}, {10, 20}, {-190, -80, 100, 50}},
        {"top-right corner", {1, 1}, {1, 1}, {1, 1}, {100, 50}, {-10, -20}, {90, 30, 100, 50}},
        {"stretched with margins", {0, 0}, {1, 1}, {.5f, .5f}, {-40, -20}, {0, 0}, {-180, -90, 360, 180}},
        {"top strip", {0, 1}, {1, 1}, {.5f, 1}, {0, 60}, {0, -10}, {-200, 30, 400, 60}},
        {"stretched, pivot bottom-left", {0, 0}, {1, 1}, {0, 0}, {-20, -20}, {5, 5}, {-195, -95, 380, 180}},
    };
    for (const Case& c : cases) {
        RectTransform* rt = MakeRect(panel, c.name, c.anchorMin, c.anchorMax, c.pivot, c.sizeDelta, c.anchoredPosition);
        ExpectRect(InParent(*rt), c.expected.x, c.expected.y, c.expected.width, c.expected.height, c.name);
        ExpectNear(rt->anchoredPosition(), c.anchoredPosition, 1e-4f, c.name);
    }
    // On screen the panel's centre is the screen's centre (540, 960).
    RectTransform* corner = MakeRect(panel, "corner", {1, 1}, {1, 1}, {1, 1}, {100, 50}, {-10, -20});
    ExpectRect(corner->ScreenRect(), 630, 990, 100, 50, "top-right corner on screen");
    ExpectRect(Rect{corner->GetCanvasCorners()[0].x, corner->GetCanvasCorners()[0].y, 0, 0}, 630, 990, 0, 0,
               "canvas corner equals the screen at scale 1");
}

TEST_F(LayoutTest, AnchoredPositionAndLocalPositionStayInStep) {
    RectTransform* rt = MakeRect(panel, "btn", {0, 0}, {0, 0}, {.5f, .5f}, {80, 40});
    rt->transform().SetLocalPosition({0, 0, 5});
    rt->SetAnchoredPosition({30, 40});
    // Anchor reference is the panel's bottom-left corner (-200, -100); z is left alone.
    EXPECT_EQ(rt->transform().localPosition(), Vec3(-170, -60, 5));

    // A tween moves the Transform: the anchored position follows.
    rt->transform().SetLocalPosition({-150, -50, 5});
    ExpectNear(rt->anchoredPosition(), {50, 50}, 1e-4f, "after moving the transform");

    // The parent grows: the element keeps its place relative to its anchor.
    panel->SetSizeDelta({600, 300});
    ui.BuildFrame();
    EXPECT_EQ(rt->transform().localPosition(), Vec3(-250, -100, 5));
    ExpectNear(rt->anchoredPosition(), {50, 50}, 1e-4f, "after the parent grew");

    // New anchors (top-right corner of the panel at (300, 150)): same anchored position.
    rt->SetAnchors({1, 1}, {1, 1});
    EXPECT_EQ(rt->transform().localPosition(), Vec3(350, 200, 5));

    // A new pivot keeps the anchored position too; the rect moves around the pivot.
    rt->SetPivot({0, 0});
    ExpectRect(InParent(*rt), 350, 200, 80, 40, "pivot at the bottom-left");
}

TEST_F(LayoutTest, ReparentingKeepsTheScreenPlace) {
    RectTransform* rt = MakeRect(panel, "btn", {0, 0}, {0, 0}, {.5f, .5f}, {80, 40}, {100, 100});
    RectTransform* other = MakeRect(canvas, "Other", {1, 1}, {1, 1}, {1, 1}, {300, 300}, {-50, -50});
    const Rect before = rt->ScreenRect();
    rt->transform().SetParent(&other->transform(), true);
    ui.BuildFrame();
    ExpectRect(rt->ScreenRect(), before.x, before.y, before.width, before.height, "after re-parenting");
    // Other spans (730, 1570) to (1030, 1870); the element's centre is (440, 960) on screen,
    // so it is (-290, -610) from Other's bottom-left anchor.
    ExpectNear(rt->anchoredPosition(), {-290, -610}, 1e-3f, "measured against the new parent");
}

// Reads a child's local position when it wakes, as panels remember their buttons' places.
class PlaceReader : public Component {
    PL_COMPONENT(PlaceReader)
public:
    Vec3 seen{-1.f};
    void Awake() override { seen = transform().Find("Btn")->localPosition(); }
};

TEST_F(LayoutTest, LoadedElementsAreLaidOutBeforeTheirPanelsWake) {
    ComponentRegistry::Instance().Register<PlaceReader>();
    const char* yaml = R"(
objects:
  - name: Canvas
    components: [Canvas: {}]
    children:
      - name: Panel
        components:
          - PlaceReader: {}
          - RectTransform: {anchorMin: [0, 0], anchorMax: [1, 1], sizeDelta: [0, 0]}
        children:
          - name: Btn
            position: [0, 0, 7]
            components:
              - RectTransform: {anchorMin: [1, 0], anchorMax: [1, 0], sizeDelta: [100, 100], anchoredPosition: [-100, 50]}
)";
    ASSERT_FALSE(world.LoadSceneFromText(yaml, "layout.yaml", "layout"));
    auto* reader = world.FindObjectOfType<PlaceReader>();
    ASSERT_TRUE(reader);
    // The panel fills the canvas (-540, -960)..(540, 960); the button's anchor is its
    // bottom-right corner (540, -960). Data's position gives z only.
    EXPECT_EQ(reader->seen, Vec3(440, -910, 7));
}

TEST_F(LayoutTest, CopiesKeepTheOriginalsPlaceEvenWhenItWasJustMoved) {
    RectTransform* rt = MakeRect(panel, "coin", {0, 0}, {0, 0}, {.5f, .5f}, {50, 50}, {20, 20});
    ui.BuildFrame();
    rt->transform().SetLocalPosition({10, 10, 0});  // moved since the last layout
    GameObject* copy = world.Instantiate(rt->gameObject(), &panel->transform());
    EXPECT_EQ(copy->transform().localPosition(), Vec3(10, 10, 0));
    ui.BuildFrame();
    const Rect a = rt->ScreenRect(), b = RectTransform::Of(*copy).ScreenRect();
    ExpectRect(b, a.x, a.y, a.width, a.height, "copy over the original");
}

TEST_F(LayoutTest, RotationAndScaleOfTheTransformActOnTheRect) {
    RectTransform* rt = MakeRect(panel, "bar", {.5f, .5f}, {.5f, .5f}, {0, .5f}, {100, 20});
    rt->transform().SetLocalEulerAngles({0, 0, 90});
    rt->transform().SetLocalScale({2, 1, 1});
    // Pivot at the screen centre; the bar points up, 200 long and 20 wide.
    ExpectRect(rt->ScreenRect(), 530, 960, 20, 200, "rotated and stretched", 1e-3f);
}

}  // namespace
}  // namespace pl::test
