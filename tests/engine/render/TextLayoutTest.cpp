/*
 * Checks the way from UTF-8 bytes to placed glyphs: decoding, choice of font face, line breaking,
 * alignment and the glyphs' places on their page. The fixture loads the default font and skips its
 * tests when there is none, so their bodies use font_ without a check; the Utf8 test needs no font
 * and runs regardless. Expected positions are worked out from the measured size of each layout or
 * from the font's own metrics, so they do not depend on one particular font. Layout coordinates
 * have y growing downwards.
 */
#include <gtest/gtest.h>

#include "render/Font.h"
#include "render/TextLayout.h"
#include "render/Utf8.h"

namespace pl {
namespace {

class TextLayoutTest : public testing::Test {
protected:
    void SetUp() override {
        font_ = Font::Default();
        if (!font_) GTEST_SKIP() << "default fonts are not installed";
    }
    Vec2 GlyphMin(const TextLayoutResult& r) {
        // A result without glyphs gives back this start value, so a layout must have glyphs for
        // the bounds to mean anything.
        Vec2 m(1e9f);
        for (const auto& g : r.glyphs) m = glm::min(m, g.min);
        return m;
    }
    Vec2 GlyphMax(const TextLayoutResult& r) {
        Vec2 m(-1e9f);
        for (const auto& g : r.glyphs) m = glm::max(m, g.max);
        return m;
    }
    std::shared_ptr<Font> font_;
};

TEST(Utf8, DecodesAndReplacesMalformedSequences) {
    struct Case {
        std::string in;
        std::u32string out;
    };
    // Each malformed sequence here gives one U+FFFD, not one per byte. C0 AF would decode to
    // U+002F, which fits in a single byte, and ED A0 80 to U+D800, half of a surrogate pair. The
    // "\xE4" "A" literal is split because a hex escape takes in every hex digit that follows, and
    // A is one.
    const Case cases[] = {
        {"Ab", U"Ab"},
        {"\xE4\xBD\xA0\xE5\xA5\xBD", U"你好"},
        {"\xF0\x9F\x98\x80", U"\U0001F600"},
        {"a\xFFz", U"a\uFFFDz"},  // invalid lead byte
        {"\xE4\xBD", U"\uFFFD"},  // truncated at the end
        {"\xE4"
         "A",
         U"\uFFFD"
         "A"},                        // truncated, next byte kept
        {"\xC0\xAF", U"\uFFFD"},      // overlong
        {"\xED\xA0\x80", U"\uFFFD"},  // surrogate
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(Utf8::Decode(c.in), c.out);
    }
    EXPECT_EQ(Utf8::Encode(U"Level 你好 \U0001F600"), "Level \xE4\xBD\xA0\xE5\xA5\xBD \xF0\x9F\x98\x80");
}

TEST_F(TextLayoutTest, ChineseFallsBackToTheCjkFaceAndLatinStaysOnThePrimary) {
    // The face indexes below need a second face to fall back to.
    ASSERT_GE(font_->faceCount(), 2);
    EXPECT_EQ(font_->FaceFor(U'A'), 0);
    EXPECT_EQ(font_->FaceFor(U'你'), 1);
    const Glyph& g = font_->GetGlyph(U'你', 32);
    EXPECT_EQ(g.face, 1);
    EXPECT_GE(g.page, 0);
    EXPECT_GT(g.size.x, 10.f);
    EXPECT_GT(g.advance, 20.f);
    // A space advances the pen but has nothing to draw.
    const Glyph& space = font_->GetGlyph(U' ', 32);
    EXPECT_EQ(space.page, -1);
    EXPECT_GT(space.advance, 0.f);
}

TEST_F(TextLayoutTest, AlignmentPlacesTheLineInTheBox) {
    const Vec2 box{400.f, 100.f};
    TextStyle s;
    s.pixelSize = 30;
    struct Case {
        TextAnchor anchor;
        int column, row;
    };
    const Case cases[] = {{TextAnchor::UpperLeft, 0, 0},
                          {TextAnchor::MiddleCenter, 1, 1},
                          {TextAnchor::LowerRight, 2, 2},
                          {TextAnchor::UpperRight, 2, 0},
                          {TextAnchor::LowerLeft, 0, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.anchor));
        s.alignment = c.anchor;
        const TextLayoutResult r = TextLayout::Layout(*font_, "Hello", s, box);
        ASSERT_EQ(r.glyphs.size(), 5u);
        const float lineWidth = r.contentMax.x - r.contentMin.x;
        const float left = c.column == 0 ? 0.f : c.column == 1 ? (box.x - lineWidth) / 2 : box.x - lineWidth;
        EXPECT_NEAR(r.contentMin.x, left, 0.5f);
        const float height = r.contentMax.y - r.contentMin.y;
        const float top = c.row == 0 ? 0.f : c.row == 1 ? (box.y - height) / 2 : box.y - height;
        EXPECT_NEAR(r.contentMin.y, top, 0.5f);
        // Ink stays within the line's pen extents, give or take side bearings.
        EXPECT_GE(GlyphMin(r).x, r.contentMin.x - 2.f);
        EXPECT_LE(GlyphMax(r).x, r.contentMax.x + 2.f);
        EXPECT_GE(GlyphMin(r).y, r.contentMin.y - 1.f);
        EXPECT_LE(GlyphMax(r).y, r.contentMax.y + 1.f);
    }
}

TEST_F(TextLayoutTest, ZeroBoxCentresOnTheOrigin) {
    TextStyle s;
    s.alignment = TextAnchor::MiddleCenter;
    const TextLayoutResult r = TextLayout::Layout(*font_, "Centre", s, Vec2(0.f));
    EXPECT_NEAR(r.contentMin.x + r.contentMax.x, 0.f, 0.5f);
    EXPECT_NEAR(r.contentMin.y + r.contentMax.y, 0.f, 0.5f);
}

TEST_F(TextLayoutTest, NewlinesAndWrappingMakeLines) {
    TextStyle s;
    s.pixelSize = 20;
    const float lineHeight = font_->Metrics(20).lineHeight;
    const TextLayoutResult two = TextLayout::Layout(*font_, "one\ntwo", s, {500.f, 200.f});
    EXPECT_EQ(two.lineCount, 2);
    // The newline makes no glyph, so "one" takes indexes 0 to 2 and "two" 3 to 5. Comparing the
    // same letter cancels its own offset from the baseline.
    EXPECT_NEAR(two.glyphs[5].min.y - two.glyphs[0].min.y, lineHeight, 0.01f);  // second 'o' one line below the first

    s.wrap = true;
    const TextLayoutResult words = TextLayout::Layout(*font_, "alpha beta gamma delta", s, {120.f, 200.f});
    EXPECT_GE(words.lineCount, 2);
    for (const auto& g : words.glyphs) EXPECT_LE(g.max.x, 120.f + 1.f);
    // Chinese has no spaces: it breaks between characters.
    const TextLayoutResult cjk = TextLayout::Layout(*font_, "你好世界你好世界你好世界", s, {100.f, 400.f});
    EXPECT_GE(cjk.lineCount, 2);
    // All 12 characters must still be there: a break between them may not drop one, as it could a
    // space.
    EXPECT_EQ(cjk.glyphs.size(), 12u);
    for (const auto& g : cjk.glyphs) EXPECT_LE(g.max.x, 100.f + 1.f);
}

TEST_F(TextLayoutTest, GlyphsLandOnDistinctSpotsOfTheirPage) {
    TextStyle s;
    s.pixelSize = 24;
    const TextLayoutResult r = TextLayout::Layout(*font_, "ab你", s, {300.f, 50.f});
    ASSERT_EQ(r.glyphs.size(), 3u);
    for (size_t i = 0; i < r.glyphs.size(); ++i) {
        // The order is u left, v bottom, u right, v top, as for sprites.
        const Vec4 a = r.glyphs[i].uv;
        EXPECT_LT(a.x, a.z);
        EXPECT_GT(a.y, a.w);  // bottom edge has the larger v: pages are stored top row first
        for (size_t j = i + 1; j < r.glyphs.size(); ++j) {
            const Vec4 b = r.glyphs[j].uv;
            // y is the bottom edge and w the top, so a.y <= b.w means that a ends above b. Being
            // apart on one axis is enough.
            const bool apart = a.z <= b.x || b.z <= a.x || a.y <= b.w || b.y <= a.w;
            EXPECT_TRUE(apart) << i << " overlaps " << j;
        }
    }
}

}  // namespace
}  // namespace pl
