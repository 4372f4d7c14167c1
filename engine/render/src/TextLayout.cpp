/*
 * Turns UTF-8 text into positioned glyph quads for a box whose y runs down from its top-left
 * corner. Run decodes the text, splits it into lines by measuring advances, then aligns each line
 * and, for Layout, places its glyphs. Measure takes the same path without the glyphs, so its line
 * count and content bounds agree with what Layout gives for the same input.
 */
#include "render/TextLayout.h"

#include <algorithm>
#include <limits>

#include "render/Utf8.h"

namespace pl {

namespace {

// Ideographs and kana may break anywhere; this covers the CJK blocks and full-width forms.
constexpr char32_t kCjkFirst = 0x2E80;
constexpr char32_t kCjkLast = 0xFFEF;

bool BreaksAnywhere(char32_t c) { return c >= kCjkFirst && c <= kCjkLast; }

struct Line {
    size_t begin, end;  // code point range, end exclusive
    float width;
};

// Anchors run row by row through a grid of three columns: value 5 is column 2 (right) of row 1
// (middle).
int Column(TextAnchor a) { return static_cast<int>(a) % 3; }
int Row(TextAnchor a) { return static_cast<int>(a) / 3; }

}  // namespace

TextLayoutResult TextLayout::Layout(Font& font, std::string_view utf8, const TextStyle& style, const Vec2& box) {
    return Run(font, utf8, style, box, true);
}

TextLayoutResult TextLayout::Measure(Font& font, std::string_view utf8, const TextStyle& style, const Vec2& box) {
    return Run(font, utf8, style, box, false);
}

TextLayoutResult TextLayout::Run(Font& font, std::string_view utf8, const TextStyle& style, const Vec2& box,
                                 bool place) {
    TextLayoutResult out;
    out.boxSize = box;
    std::u32string text = Utf8::Decode(utf8);
    // Done before measuring, so a tab has a space's width and is a place to wrap.
    for (char32_t& c : text)
        if (c == U'\t') c = U' ';
    const int px = style.pixelSize;
    const LineMetrics lm = font.Metrics(px);
    const float lineHeight = lm.lineHeight * style.lineSpacing;
    auto advance = [&](char32_t c) { return c == U'\n' || c == U'\r' ? 0.f : font.Advance(c, px); };

    // Break into lines.
    std::vector<Line> lines;
    size_t start = 0;
    float width = 0.f;
    size_t lastBreak = std::u32string::npos;  // index after which a wrap may happen
    float widthAtBreak = 0.f;
    for (size_t i = 0; i < text.size(); ++i) {
        const char32_t c = text[i];
        if (c == U'\n') {
            lines.push_back({start, i, width});
            start = i + 1;
            width = 0.f;
            lastBreak = std::u32string::npos;
            continue;
        }
        const float a = advance(c);
        // Requiring i > start gives each wrapped line at least one character, even when a single
        // glyph is wider than the box. Spaces never cause a wrap; they may hang over the edge.
        if (style.wrap && box.x > 0.f && width + a > box.x && i > start && c != U' ') {
            if (BreaksAnywhere(c) || lastBreak == std::u32string::npos || lastBreak < start) {
                lines.push_back({start, i, width});
                start = i;
                width = 0.f;
            } else {
                // Wrap after the last space or CJK character; the space itself is dropped.
                const bool space = text[lastBreak] == U' ';
                lines.push_back({start, space ? lastBreak : lastBreak + 1, widthAtBreak});
                // The part of the word already passed moves down and is measured again. With
                // advances of 10 and a box of 45, "ab cd" overflows at d: the first line is "ab",
                // 20 wide, and the new one starts at c with width 10.
                start = lastBreak + 1;
                width = 0.f;
                for (size_t k = start; k < i; ++k) width += advance(text[k]);
            }
            lastBreak = std::u32string::npos;
        }
        if (c == U' ') {
            // The width is taken before the space is added, so a dropped space does not shift
            // centred or right-aligned lines.
            lastBreak = i;
            widthAtBreak = width;
        } else if (BreaksAnywhere(c)) {
            lastBreak = i;
            widthAtBreak = width + a;
        }
        width += a;
    }
    // Pushed even when empty, so there is at least one line and lines.size() - 1 below cannot wrap
    // around. Text ending in a newline gets an empty last line.
    lines.push_back({start, text.size(), width});

    // Place them.
    out.lineCount = static_cast<int>(lines.size());
    // The descender counts as a positive depth: three lines of height 20 with ascender 15 and
    // descender 5 take 40 + 20 = 60.
    const float contentHeight = lineHeight * (lines.size() - 1) + lm.ascender + lm.descender;
    float top = 0.f;
    if (Row(style.alignment) == 1)
        top = (box.y - contentHeight) * 0.5f;
    else if (Row(style.alignment) == 2)
        top = box.y - contentHeight;
    out.contentMin = {std::numeric_limits<float>::max(), top};
    out.contentMax = {std::numeric_limits<float>::lowest(), top + contentHeight};
    for (size_t li = 0; li < lines.size(); ++li) {
        const Line& line = lines[li];
        float x = 0.f;
        if (Column(style.alignment) == 1)
            x = (box.x - line.width) * 0.5f;
        else if (Column(style.alignment) == 2)
            x = box.x - line.width;
        out.contentMin.x = std::min(out.contentMin.x, x);
        out.contentMax.x = std::max(out.contentMax.x, x + line.width);
        if (!place) continue;
        const float baseline = top + lm.ascender + lineHeight * li;
        for (size_t i = line.begin; i < line.end; ++i) {
            if (text[i] == U'\r') continue;
            const Glyph& g = font.GetGlyph(text[i], px);
            // A glyph without a page draws nothing but still advances the pen.
            if (g.page >= 0) {
                PlacedGlyph pg;
                pg.min = {x + g.bearing.x, baseline - g.bearing.y};
                pg.max = pg.min + g.size;
                pg.uv = g.uv;
                pg.page = g.page;
                out.glyphs.push_back(pg);
            }
            x += g.advance;
        }
    }
    return out;
}

}  // namespace pl
