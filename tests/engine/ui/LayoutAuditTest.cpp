// The layout audit on small canvases laid out for a 540 x 960 screen (scale 0.5, one dp 1.5 px,
// so 48 dp is 72 px or 144 canvas units).
#include "UiTestSupport.h"
#include "ui/Button.h"
#include "ui/Text.h"
#include "ui/UiLayoutAudit.h"

namespace pl::test {
namespace {

class LayoutAuditTest : public UiTest {
protected:
    static constexpr Vec2 kScreen{540, 960};
    void SetUp() override {
        UiTest::SetUp();
        SetScreen(540, 960);
        canvas = MakeCanvas();
        panel = MakeRect(canvas, "Panel", {0, 0}, {1, 1}, RectTransform::kCentre, {0, 0});
        other = MakeRect(canvas, "Other", {0, 0}, {1, 1}, RectTransform::kCentre, {0, 0});
    }
    // A button: an image with a Button, `size` in canvas units, centred at `pos` from the middle.
    GameObject* MakeButton(RectTransform* parent, const std::string& name, Vec2 size, Vec2 pos) {
        UiImage* img = MakeImage(parent, name, size, pos);
        img->gameObject().AddComponent<Button>();
        return &img->gameObject();
    }
    Text* MakeText(RectTransform* parent, const std::string& name, const std::string& s, Vec2 size, Vec2 pos) {
        RectTransform* rt = MakeRect(parent, name, RectTransform::kCentre, RectTransform::kCentre,
                                     RectTransform::kCentre, size, pos);
        Text* t = rt->gameObject().AddComponent<Text>();
        t->text = s;
        t->fontSize = 48;
        t->alignment = TextAnchor::MiddleCenter;
        t->raycastTarget = false;
        return t;
    }
    std::vector<std::string> Problems() {
        std::vector<std::string> out;
        for (const UiLayoutProblem& p : audit.Check(ui.BuildFrame(), kScreen)) out.push_back(p.object + ": " + p.what);
        return out;
    }
    static bool Names(const std::vector<std::string>& problems, const std::string& object, const std::string& word) {
        for (const std::string& p : problems)
            if (p.rfind(object + ": ", 0) == 0 && p.find(word) != std::string::npos) return true;
        return false;
    }

    UiLayoutAudit audit;
    Canvas* canvas = nullptr;
    RectTransform *panel = nullptr, *other = nullptr;
};

TEST_F(LayoutAuditTest, ButtonsMustBeWhollyOnTheScreenAndFortyEightDpTall) {
    MakeButton(panel, "Fine", {400, 144}, {0, 0});
    MakeButton(panel, "Low", {400, 144}, {0, -900});         // its lower half below the screen
    MakeButton(panel, "Short", {400, 120}, {0, 400});        // 60 px, under 72
    MakeButton(panel, "Gone", {400, 144}, {-1200, 0});       // slid out of view: not shown
    GameObject* pulsing = MakeButton(panel, "Pulsing", {400, 144}, {0, -400});
    pulsing->transform().SetLocalScale(Vec3(0.95f));         // a pulse does not make it short
    GameObject* growing = MakeButton(panel, "Growing", {100, 50}, {0, 600});
    growing->transform().SetLocalScale(Vec3(0.3f));          // still scaling in: not shown yet
    const auto p = Problems();
    EXPECT_TRUE(Names(p, "Canvas/Panel/Low", "not fully on the 540 x 960 screen")) << testing::PrintToString(p);
    EXPECT_TRUE(Names(p, "Canvas/Panel/Short", "60.0 px tall, below 48 dp (72.0 px)")) << testing::PrintToString(p);
    EXPECT_EQ(p.size(), 2u) << testing::PrintToString(p);
}

TEST_F(LayoutAuditTest, ASlidingButtonIsCheckedOnceItStops) {
    GameObject* b = MakeButton(panel, "Sliding", {400, 144}, {450, 0});  // partly past the right edge
    EXPECT_EQ(Problems().size(), 1u);
    // Moving in: skipped while it moves, checked again where it stops.
    RectTransform::Of(*b).SetAnchoredPosition({300, 0});
    EXPECT_TRUE(Problems().empty()) << testing::PrintToString(Problems());
    EXPECT_TRUE(Problems().empty()) << "at rest inside the screen";
    RectTransform::Of(*b).SetAnchoredPosition({450, 0});
    EXPECT_TRUE(Problems().empty());
    EXPECT_TRUE(Names(Problems(), "Canvas/Panel/Sliding", "not fully on"));
}

TEST_F(LayoutAuditTest, AButtonUnderAnotherPanelIsOutOfReachAndNotChecked) {
    MakeButton(panel, "Under", {100, 50}, {0, 0});
    // A dim over the whole screen on a later panel takes every press.
    MakeImage(other, "Dim", {1080, 1920});
    EXPECT_TRUE(Problems().empty()) << testing::PrintToString(Problems());
    other->gameObject().SetActive(false);
    EXPECT_TRUE(Names(Problems(), "Canvas/Panel/Under", "below 48 dp"));
}

TEST_F(LayoutAuditTest, TextsOfOnePanelMustNotOverlapOrRunOffTheScreen) {
    MakeText(panel, "Title", "Level 1", {400, 100}, {0, 300});
    MakeText(panel, "Button", "START", {400, 100}, {0, 260});   // 40 units lower: the lines meet
    MakeText(other, "Overlay", "Level Complete!", {600, 100}, {0, 300});  // another panel may cover
    MakeText(panel, "Edge", "Drag the ropes", {600, 100}, {500, -200});  // half past the right edge
    MakeText(panel, "Below", "Far apart", {400, 100}, {0, -500});
    const auto p = Problems();
    EXPECT_TRUE(Names(p, "Canvas/Panel/Button", "overlaps \"Level 1\" (Canvas/Panel/Title)")) << testing::PrintToString(p);
    EXPECT_TRUE(Names(p, "Canvas/Panel/Edge", "runs off the screen")) << testing::PrintToString(p);
    EXPECT_EQ(p.size(), 2u) << testing::PrintToString(p);
}

TEST_F(LayoutAuditTest, TextOnAPillStaysOnIt) {
    UiImage* pill = MakeImage(panel, "Pill", {300, 100}, {0, 300});
    Text* t = MakeText(&pill->rectTransform(), "Label", "Much too long a text", {300, 100}, {0, 0});
    t->wrap = false;
    // A caption set below an icon is beside it, not on it.
    UiImage* icon = MakeImage(panel, "Icon", {100, 100}, {0, -300});
    MakeText(&icon->rectTransform(), "Caption", "Top prize", {300, 60}, {0, -90});
    const auto p = Problems();
    EXPECT_TRUE(Names(p, "Canvas/Panel/Pill/Label", "leaves its panel Canvas/Panel/Pill")) << testing::PrintToString(p);
    EXPECT_EQ(p.size(), 1u) << testing::PrintToString(p);
}

}  // namespace
}  // namespace pl::test
