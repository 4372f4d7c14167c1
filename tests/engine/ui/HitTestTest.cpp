// Which graphic the pointer hits: the topmost raycast target, with inactive branches and
// branches that let hits through left ou
#include <functional>

#include "UiTestSupport.h"

namespace pl::test {
namespace {

// Puts a small image over a larger one on a canvas and asks which of them a screen point reaches.
// HitAt builds a new frame per query, so a change made just before it is seen. The table test
// rebuilds the world for each case, applies that case's change, then queries one point. The last
// test goes through Input and Frame instead, and reads the answer from the event system.
class HitTestTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        canvas = MakeCanvas();
        // Both centred on the screen's centre (540, 960); Front is the later sibling.
        back = MakeImage(canvas, "Back", {400, 400});
        front = MakeImage(canvas, "Front", {200, 200});
    }
    std::string HitAt(Vec2 p) {
        Graphic* g = ui.BuildFrame().Raycast(p);
        // A miss comes back as a null graphic and turns into an empty name, which is what cases
        // expecting no hit compare with.
        return g ? g->gameObject().name() : "";
    }
    Canvas* canvas = nullptr;
    UiImage* back = nullptr;
    UiImage* front = nullptr;
};

TEST_F(HitTestTest, TopmostRaycastTargetWins) {
    const Vec2 centre{540, 960};
    struct Case {
        const char* name;
        // Runs after the loop has rebuilt the scene. The lambdas capture `this`, so they read
        // canvas, back and front when called and reach the new objects.
        std::function<void()> setup;
        // In screen pixels. An offset of 150 is past Front's half-width of 100 but within Back's
        // 200; 300 clears both. For the diamond, x + y must stay under 141: (130, 0) is inside,
        // (90, 90) sums to 180 and is not.
        Vec2 point;
        const char* expected;
    } cases[] = {
        {"later sibling is on top", [] {}, centre, "Front"},
        {"outside the top one, inside the one below", [] {}, centre + Vec2(150, 0), "Back"},
        {"outside everything", [] {}, centre + Vec2(300, 0), ""},
        {"not a raycast target", [this] { front->raycastTarget = false; }, centre, "Back"},
        {"inactive object", [this] { front->gameObject().SetActive(false); }, centre, "Back"},
        {"inactive parent",
         [this] {
             GameObject* holder = world.CreateObject("Holder", &canvas->transform());
             // Front itself stays active; its new parent alone is switched off.
             front->transform().SetParent(&holder->transform());
             holder->SetActive(false);
         },
         centre, "Back"},
        {"disabled image", [this] { front->SetEnabled(false); }, centre, "Back"},
        {"scaled to zero", [this] { front->transform().SetLocalScale(Vec3(0.f)); }, centre, "Back"},
        {"group lets hits through",
         [this] { front->gameObject().AddComponent<CanvasGroup>()->blocksRaycasts = false; }, centre,
         "Back"},
        {"group above both lets hits through",
         [this] { canvas->gameObject().AddComponent<CanvasGroup>()->blocksRaycasts = false; }, centre,
         ""},
        {"disabled group does nothing",
         [this] {
             auto* g = front->gameObject().AddComponent<CanvasGroup>();
             g->blocksRaycasts = false;
             g->SetEnabled(false);
         },
         centre, "Front"},
        {"sibling order decides", [this] { back->transform().SetAsLastSibling(); }, centre, "Back"},
        {"higher sorting order wins though made first",
         [this] {
             // Takes Back and Front with it, so those two members must not be used again until the
             // next case reassigns them.
             world.DestroyImmediate(&canvas->gameObject());
             Canvas* top = MakeCanvas("Top", 1);
             MakeImage(top, "Overlay", {100, 100});
             canvas = MakeCanvas("Main", 0);
             MakeImage(canvas, "Front", {200, 200});
         },
         centre, "Overlay"},
        {"lower sorting order is below",
         [this] { MakeImage(MakeCanvas("Under", -1), "Underlay", {100, 100}); }, centre, "Front"},
        // Rotated 45 degrees the 200 x 200 square is a diamond reaching 141 px along the axes.
        {"rotated: inside the diamond",
         [this] { front->transform().SetLocalEulerAngles({0, 0, 45}); }, centre + Vec2(130, 0), "Front"},
        {"rotated: inside its bounds, outside the diamond",
         [this] { front->transform().SetLocalEulerAngles({0, 0, 45}); }, centre + Vec2(90, 90), "Back"},
    };
    for (const Case& c : cases) {
        // The pointers from SetUp or the previous case are stale from here until the three
        // assignments below.
        world.Clear();
        canvas = MakeCanvas();
        back = MakeImage(canvas, "Back", {400, 400});
        front = MakeImage(canvas, "Front", {200, 200});
        c.setup();
        EXPECT_EQ(HitAt(c.point), c.expected) << c.name;
    }
}

TEST_F(HitTestTest, HitsFollowTheScreenScale) {
    SetScreen(540, 960);
    // Front covers (220, 430) to (320, 530) on a half-size screen.
    EXPECT_EQ(HitAt({225, 435}), "Front");
    // Five pixels left of Front's edge at 220, yet well inside Back, which starts at 170.
    EXPECT_EQ(HitAt({215, 435}), "Back");
}

TEST_F(HitTestTest, PointerOverUiTracksTheHoveredGraphic) {
    Input::Move({540, 960});
    Frame();
    EXPECT_TRUE(ui.events().IsPointerOverUI());
    EXPECT_EQ(ui.events().hovered(), front);
    Input::Move({10, 10});
    Frame();
    EXPECT_FALSE(ui.events().IsPointerOverUI());
    // With both images ignoring rays, the press at the centre finds nothing although they are
    // still drawn there.
    front->raycastTarget = false;
    back->raycastTarget = false;
    Input::Press({540, 960});
    Frame();
    EXPECT_FALSE(ui.events().IsPointerOverUI()) << "graphics that take no hits do not count";
}

}  // namespace
}  // namespace pl::test
