// What the UI hands to the renderer: canvases in sort order, graphics in hierarchy order,
// colours with the canvas groups' alpha, nothing from hidden branches.
#include "UiTestSupport.h"

namespace pl::test {
namespace {

using DrawListTest = UiTest;

// Names of the objects behind the draw commands, in command order. Later commands are drawn over
// earlier ones, so the list reads from back to front.
std::vector<std::string> Sources(const UiDrawList& list) {
    std::vector<std::string> out;
    for (const UiDrawCommand& c : list.commands()) out.push_back(c.source->gameObject().name());
    return out;
}

// Vertex colours are packed with alpha in the top byte and red in the lowest, which is why the
// tests mask with 0xFF for red.
uint32_t AlphaOf(const SpriteVertex& v) { return v.color >> 24; }

TEST_F(DrawListTest, CanvasSortOrderThenHierarchyOrder) {
    // The canvases are created in the reverse of their sort order, so creation order alone would
    // fail the check.
    Canvas* top = MakeCanvas("Top", 1);
    MakeImage(top, "b1", {10, 10});
    Canvas* main = MakeCanvas("Main", 0);
    UiImage* a1 = MakeImage(main, "a1", {10, 10});
    MakeImage(a1, "a1child", {10, 10});
    MakeImage(main, "a2", {10, 10});
    Canvas* under = MakeCanvas("Under", -1);
    MakeImage(under, "c1", {10, 10});
    // A child comes right after its parent and before the parent's next sibling, hence a1child
    // ahead of a2.
    EXPECT_EQ(Sources(ui.BuildDrawList()), (std::vector<std::string>{"c1", "a1", "a1child", "a2", "b1"}));

    // Sort order is read at each build, so a change shows in the next list.
    top->sortingOrder = -5;
    EXPECT_EQ(Sources(ui.BuildDrawList()), (std::vector<std::string>{"b1", "c1", "a1", "a1child", "a2"}));
}

TEST_F(DrawListTest, GroupAlphaMultipliesDownTheBranch) {
    Canvas* c = MakeCanvas();
    UiImage* outer = MakeImage(c, "outer", {10, 10});
    UiImage* inner = MakeImage(outer, "inner", {10, 10});
    inner->color = {1, 0, 0, 0.8f};
    outer->gameObject().AddComponent<CanvasGroup>()->alpha = 0.5f;
    // The groups multiply to 0.5 * 0.5 = 0.25 for inner, on top of its own alpha: 0.8 * 0.25 * 255
    // = 51.
    inner->gameObject().AddComponent<CanvasGroup>()->alpha = 0.5f;
    const UiDrawList& list = ui.BuildDrawList();
    ASSERT_EQ(list.commands().size(), 2u);
    EXPECT_EQ(AlphaOf(list.VerticesOf(list.commands()[0])[0]), 128u);  // 0.5
    EXPECT_EQ(AlphaOf(list.VerticesOf(list.commands()[1])[0]), 51u);   // 0.8 * 0.25
    EXPECT_EQ(list.VerticesOf(list.commands()[1])[0].color & 0xFFu, 255u) << "red kept";
}

TEST_F(DrawListTest, HiddenThingsDrawNothing) {
    Canvas* c = MakeCanvas();
    UiImage* shown = MakeImage(c, "shown", {10, 10});
    MakeImage(c, "inactive", {10, 10})->gameObject().SetActive(false);
    UiImage* parent = MakeImage(c, "inactiveParent", {10, 10});
    MakeImage(parent, "childOfInactive", {10, 10});
    parent->gameObject().SetActive(false);
    MakeImage(c, "disabled", {10, 10})->SetEnabled(false);
    // Alpha 0 comes from the group here and from the image's own colour for "clear" below; both
    // must be left out.
    MakeImage(c, "faded", {10, 10})->gameObject().AddComponent<CanvasGroup>()->alpha = 0.f;
    MakeImage(c, "collapsed", {10, 10})->transform().SetLocalScale(Vec3(0.f));
    UiImage* clear = MakeImage(c, "clear", {10, 10});
    clear->color.a = 0.f;
    clear->raycastTarget = true;
    EXPECT_EQ(Sources(ui.BuildDrawList()), std::vector<std::string>{"shown"});
    // The point is the screen centre, where "shown" lies too; "clear" wins as the later sibling.
    EXPECT_EQ(ui.frame().Raycast({540, 960}), clear) << "an invisible graphic still takes hits";

    c->gameObject().SetActive(false);
    EXPECT_TRUE(ui.BuildDrawList().empty()) << "an inactive canvas draws nothing";
    (void)shown;
}

TEST_F(DrawListTest, ButtonTintReachesTheVertices) {
    UiImage* img = MakeImage(MakeCanvas(), "Btn", {100, 100});
    auto* b = img->gameObject().AddComponent<Button>();
    b->interactable = false;
    // No pointer event comes first, so building the list must by itself bring the disabled tint
    // into the vertices.
    const UiDrawList& list = ui.BuildDrawList();
    const uint32_t c = list.vertices().at(0).color;
    EXPECT_EQ(c & 0xFFu, 199u);     // 0.78 of white
    EXPECT_EQ(c >> 24, 128u);       // disabled alpha 0.5
}

}  // namespace
}  // namespace pl::test
