#pragma once
// Lays out UTF-8 text into a box: lines broken at '\n' (and, with wrapping, at spaces and
// between CJK characters), each line aligned in the box. Box space is in pixels, y down from the
// box's top-left corner.
#include <string_view>
#include <vector>

#include "base/MathUtil.h"
#include "render/Font.h"

namespace pl {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

struct TextStyle {
    int pixelSize = 32;
    TextAnchor alignment = TextAnchor::UpperLeft;
    float lineSpacing = 1.f;  // times the font's line height
    bool wrap = false;        // break lines wider than the box
};

struct PlacedGlyph {
    Vec2 min{0.f}, max{0.f};  // box space, y down
    Vec4 uv{0.f};             // as Glyph::uv
    int page = 0;
};

struct TextLayoutResult {
    std::vector<PlacedGlyph> glyphs;
    Vec2 boxSize{0.f};
    Vec2 contentMin{0.f}, contentMax{0.f};  // pen extents of the laid out lines, box space
    int lineCount = 0;
};

class TextLayout {
public:
    // With a zero box size the text is aligned around the box origin: MiddleCenter centres it on
    // (0, 0), UpperLeft starts there.
    static TextLayoutResult Layout(Font& font, std::string_view utf8, const TextStyle& style, const Vec2& boxSize);
    // The same lines and extents without placing glyphs: nothing is rasterised, so trying
    // sizes that are never drawn (best fit) leaves the glyph pages alone.
    static TextLayoutResult Measure(Font& font, std::string_view utf8, const TextStyle& style, const Vec2& boxSize);

private:
    static TextLayoutResult Run(Font& font, std::string_view utf8, const TextStyle& style, const Vec2& boxSize,
                                bool place);
};

}  // namespace pl
