// Text laid out into its rect: Chinese and Latin glyphs, alignment, screen scale, best fit.
#include "UiTestSupport.h"

namespace pl::test {
namespace {

// Lays out one text in a 600 x 100 rect and measures the quads that reach the draw list. Most
// tests set fields on the text, then call GlyphQuads, which rebuilds the list and so picks the
// changes up. Others ask Layout directly for line counts and glyph positions at a given screen
// scale. The font tests compare its count of rasterised glyphs before and after a step, since the
// font may already hold glyphs from elsewhere.
class TextTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // Skipping here returns from SetUp and the test body does not run, so `text` is not used
        // while null.
        if (!Font::Default()) GTEST_SKIP() << "default fonts not installed";
        canvas = MakeCanvas();
        // 600 x 100 centred: screen (240, 910) to (840, 1010) at scale 1.
        RectTransform* rt = MakeRect(canvas, "Title", RectTransform::kCentre, RectTransform::kCentre,
                                     RectTransform::kCentre, {600, 100});
        text = rt->gameObject().AddComponent<Text>();
        text->fontSize = 40;
    }
    // Screen bounds of every glyph quad, one per glyph, in drawing order.
    std::vector<Rect> GlyphQuads() {
        std::vector<Rect> out;
        const UiDrawList& list = ui.BuildDrawList();
        const auto& v = list.vertices();
        // A glyph is two triangles, six vertices. Adding 5 to i rather than subtracting it from
        // the size keeps the unsigned comparison right for an empty list. The canvas must hold
        // nothing but texts, or other quads would be counted as glyphs.
        for (size_t i = 0; i + 5 < v.size(); i += 6) {
            // Starts inside out, so the first vertex sets both corners.
            Vec2 lo(1e9f), hi(-1e9f);
            for (size_t k = i; k < i + 6; ++k) {
                lo = glm::min(lo, Vec2(v[k].position));
                hi = glm::max(hi, Vec2(v[k].position));
            }
            out.push_back({lo.x, lo.y, hi.x - lo.x, hi.y - lo.y});
        }
        return out;
    }
    // Needs at least one rect: an empty list leaves the bounds inside out, with a width of about
    // -2e9.
    static Rect Union(const std::vector<Rect>& rs) {
        Vec2 lo(1e9f), hi(-1e9f);
        for (const Rect& r : rs) {
            lo = glm::min(lo, r.min());
            hi = glm::max(hi, r.max());
        }
        return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    }
    Canvas* canvas = nullptr;
    Text* text = nullptr;
};

TEST_F(TextTest, ChineseAndLatinGlyphsAreLaidOutInTheRect) {
    text->text = "关卡 12";
    text->alignment = TextAnchor::MiddleCenter;
    const auto quads = GlyphQuads();
    ASSERT_EQ(quads.size(), 4u) << "two ideographs and two digits; the space draws nothing";
    for (const Rect& q : quads) {
        EXPECT_GT(q.width, 0.f);
        const Rect box{240, 910, 600, 100};
        EXPECT_TRUE(box.Contains(q.min()) && box.Contains(q.max())) << "glyph at " << q.x << "," << q.y;
    }
    // Ideographs fill most of the em square; digits are about half as wide.
    EXPECT_GT(quads[0].width, 0.7f * 40) << "关 drawn as a real glyph, not a narrow missing-glyph box";
    EXPECT_GT(quads[0].height, 0.7f * 40);
    EXPECT_LT(quads[2].width, quads[0].width);
    // Side bearings keep the ink from being exactly centred, hence the 3 px of tolerance.
    EXPECT_NEAR(Union(quads).x + Union(quads).width * 0.5f, 540.f, 3.f) << "centred";
    for (const UiDrawCommand& c : ui.BuildDrawList().commands()) EXPECT_NE(c.texture, nullptr) << "glyph pages";
}

TEST_F(TextTest, GlyphsAreRasterisedForTheScreenAndScaledBack) {
    text->text = "关";
    const float wide = GlyphQuads().at(0).width;
    EXPECT_EQ(text->Layout(1.f).glyphs.size(), 1u);
    SetScreen(540, 960);
    const float narrow = GlyphQuads().at(0).width;
    // Glyphs made at 20 px are fitted to pixels anew, so the width is near half but need not be
    // exactly half.
    EXPECT_NEAR(narrow, wide * 0.5f, 1.5f) << "half the screen, half the glyph";
    // Layout takes the screen scale and gives positions in screen pixels: 40 x 0.5 = 20 px here.
    // Its width must match the drawn quad closely, as no scaling comes between them.
    const PlacedGlyph& g = text->Layout(0.5f).glyphs.at(0);
    EXPECT_NEAR(g.max.x - g.min.x, narrow, 0.01f) << "laid out at 20 px, not drawn from 40 px shrunk";
}

TEST_F(TextTest, AlignmentPutsTheTextInTheRightCorner) {
    text->text = "Level";
    struct Case {
        TextAnchor alignment;
        const char* name;
        // Which edges the text must hug (within a glyph's bearing).
        bool left, right, top, bottom;
    } cases[] = {
        {TextAnchor::UpperLeft, "upper left", true, false, true, false},
        {TextAnchor::UpperRight, "upper right", false, true, true, false},
        {TextAnchor::LowerLeft, "lower left", true, false, false, true},
        {TextAnchor::LowerRight, "lower right", false, true, false, true},
    };
    // 16 px, small enough to tell the corners apart: centred 40 px text would stay about 30 px
    // from the top and bottom edges.
    const float slack = 0.4f * 40;  // bearings and the space under the baseline
    for (const Case& c : cases) {
        text->alignment = c.alignment;
        const Rect u = Union(GlyphQuads());
        if (c.left) {
            EXPECT_NEAR(u.x, 240, slack) << c.name;
        }
        if (c.right) {
            EXPECT_NEAR(u.x + u.width, 840, slack) << c.name;
        }
        if (c.top) {
            EXPECT_NEAR(u.y + u.height, 1010, slack) << c.name;
        }
        if (c.bottom) {
            EXPECT_NEAR(u.y, 910, slack) << c.name;
        }
        // Guards against a collapsed result that happens to lie near the expected edge.
        EXPECT_GT(u.width, 60.f) << c.name;
    }
}

TEST_F(TextTest, WrapsAtTheRectWidthAndFollowsLineSpacing) {
    text->text = "one two three four five six seven eight";
    text->fontSize = 40;
    const auto& oneLine = text->Layout(1.f);
    EXPECT_GE(oneLine.lineCount, 2) << "wider than 600 at 40 px";
    // Set straight on the field, with no call to announce it; the next Layout must notice.
    text->wrap = false;
    EXPECT_EQ(text->Layout(1.f).lineCount, 1);
    // Wrapping is still off, so the break comes from the newline alone.
    text->text = "A\nB";
    const float spaced1 = Union(GlyphQuads()).height;
    text->lineSpacing = 2.f;
    const float spaced2 = Union(GlyphQuads()).height;
    // Doubling the spacing adds one line height, about 40 px or more at this size; 30 leaves room
    // for the font's own metrics.
    EXPECT_GT(spaced2, spaced1 + 30.f) << "one more line height between A and B";
}

TEST_F(TextTest, BestFitShrinksUntilTheTextFits) {
    text->text = "A long title that cannot fit";
    text->fontSize = 120;
    text->alignment = TextAnchor::MiddleCenter;
    // Measured before bestFit is set, to prove that the text really needs shrinking.
    const Rect plain = Union(GlyphQuads());
    EXPECT_GT(plain.height, 100.f) << "at 120 px it overflows the 100 tall rect";
    text->bestFit = true;
    text->bestFitMinSize = 10;
    const Rect fitted = Union(GlyphQuads());
    // laidOutFontSize tells the size of the latest layout, so GlyphQuads has to run first.
    EXPECT_LT(text->laidOutFontSize(), 120);
    EXPECT_GE(text->laidOutFontSize(), 10);
    EXPECT_LE(fitted.height, 100.5f);
    EXPECT_LE(fitted.width, 600.5f);
    // Without this, dropping straight to the minimum of 10 would pass the checks above.
    EXPECT_GT(text->laidOutFontSize(), 20) << "not smaller than it needs to be";
}

TEST_F(TextTest, BestFitRasterisesOnlyTheSizeItDraws) {
    Font& font = *text->ResolvedFont();
    text->text = "Quiz jackdaws vex";
    text->fontSize = 117;
    text->bestFit = true;
    text->bestFitMinSize = 10;
    // Taken before the first layout, so that glyphs added while searching for the size are counted
    // too.
    const size_t before = font.rasterisedCount();
    ASSERT_FALSE(GlyphQuads().empty());
    // Each size the search tries and leaves is measured, never added to the glyph pages.
    const size_t distinct = std::u32string(U"Quiz jackdaws vex").size() - 2;  // "a" and " " repeat
    // The text has 17 characters and 15 distinct ones, counting the space once. Rasterising a
    // second size as well could add up to 15 more. Fewer is fine, as some glyphs may already be
    // there.
    EXPECT_LE(font.rasterisedCount() - before, distinct);
    // Measuring gives the advances drawing uses, so the size found is the size that fits.
    for (char32_t c : {U'Q', U'j', U'W', U'7', U'\u7b49'})
        for (int px : {13, 40, 117}) EXPECT_EQ(font.Advance(c, px), font.GetGlyph(c, px).advance) << px;
}

TEST_F(TextTest, PreparedTextsDrawTheirDigitsAndHiddenPanelsWithoutNewGlyphs) {
    Font& font = *text->ResolvedFont();
    // Has just the digits 5 and 0. The later 987641 needs others, so preparing must cover digits
    // the text does not show yet.
    text->text = "Coins: 50";
    text->fontSize = 43;
    RectTransform* hidden = MakeRect(canvas, "Hidden", RectTransform::kCentre, RectTransform::kCentre,
                                     RectTransform::kCentre, {600, 100});
    Text* later = hidden->gameObject().AddComponent<Text>();
    later->text = "Level failed";
    later->fontSize = 43;
    later->bestFit = true;
    // Hidden before PrepareText, which must therefore reach texts on inactive objects and, with
    // bestFit on, prepare the size they will be drawn at.
    hidden->gameObject().SetActive(false);
    ui.PrepareText();
    // The baseline: from here on no drawing may raise the count.
    const size_t prepared = font.rasterisedCount();
    text->SetText("Coins: 987641");
    // Six glyphs for "Coins:" and six digits; the space draws nothing and the hidden panel adds
    // none.
    ASSERT_EQ(GlyphQuads().size(), 12u);
    hidden->gameObject().SetActive(true);
    ASSERT_FALSE(GlyphQuads().empty());
    EXPECT_EQ(font.rasterisedCount(), prepared) << "a changed count or a panel shown later needs no new glyph";
}

TEST_F(TextTest, ChangingTheTextRelaysIt) {
    text->text = "12";
    EXPECT_EQ(GlyphQuads().size(), 2u);
    text->SetText("12345");
    EXPECT_EQ(GlyphQuads().size(), 5u);
    // Changes the string without SetText. The layout must still follow, and an empty text leaves
    // no quads.
    text->text.clear();
    EXPECT_TRUE(GlyphQuads().empty());
}

TEST_F(TextTest, LoadsFromDataWithEnumNames) {
    const char* yaml = R"(
objects:
  - name: Canvas
    components: [Canvas: {}]
    children:
      - name: Label
        components:
          - RectTransform: {sizeDelta: [400, 80]}
          - Text: {text: "等级 3", fontSize: 30, alignment: LowerRight, color: "#ffffffff", bestFit: true}
)";
    ASSERT_FALSE(world.LoadSceneFromText(yaml, "text.yaml", "text"));
    Text* t = world.Find("Canvas/Label")->GetComponent<Text>();
    ASSERT_TRUE(t);
    // The data gives the member's name as text; loading turns it into the enum value.
    EXPECT_EQ(t->alignment, TextAnchor::LowerRight);
    EXPECT_EQ(t->fontSize, 30);
    EXPECT_EQ(t->text, "等级 3");
    auto err = world.LoadSceneFromText(R"(
objects:
  - name: L
    components: [Text: {alignment: Middle}]
)",
                                       "bad_text.yaml", "bad");
    ASSERT_TRUE(err);
    EXPECT_NE(err->find("bad_text.yaml:4"), std::string::npos) << *err;
    // "Middle" is not a member of TextAnchor. The load fails, and the message offers the valid
    // names, MiddleCenter among them.
    EXPECT_NE(err->find("MiddleCenter"), std::string::npos) << "lists the members: " << *err;
}

}  // namespace
}  // namespace pl::test
