#pragma once
// A font as text drawing sees it: a primary face plus fallback faces (the first face that has a
// code point draws it, so Latin text uses the primary face and Chinese falls through to a CJK
// face), and the glyph pages they are rasterised into on demand.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "base/MathUtil.h"
#include "render/FontFace.h"
#include "render/GlyphAtlas.h"

namespace pl {

struct FontSource {
    std::filesystem::path path;
    int faceIndex = 0;
};

struct Glyph {
    int page = -1;      // glyph page, -1 for glyphs with nothing to draw (space)
    Vec2 size{0.f};     // bitmap size, pixels
    Vec2 bearing{0.f};  // pen to the bitmap's top-left: x right, y up
    float advance = 0.f;
    Vec4 uv{0.f};   // (u left, v bottom, u right, v top) on the page
    int face = -1;  // which face drew it; -1 when no face has the code point
};

class Font {
public:
    static constexpr const char* kLatinFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr const char* kCjkFontPath = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
    static constexpr int kMinPixelSize = 1;
    static constexpr int kMaxPixelSize = 512;

    // Opens the faces in order of preference. Faces that fail to open are reported in `error`;
    // nullptr when none opens.
    static std::shared_ptr<Font> Load(const std::vector<FontSource>& faces, std::string* error = nullptr);
    // The shared default font: the Latin face with the CJK face as fallback (logged and nullptr
    // if neither opens).
    static std::shared_ptr<Font> Default();

    // The glyph of a code point at a pixel size, rasterised on first use. A code point no face
    // has is drawn as the primary face's missing-glyph box.
    const Glyph& GetGlyph(char32_t codepoint, int pixelSize);
    // The advance GetGlyph would give, without rasterising the glyph (measuring text for a size
    // that may never be drawn).
    float Advance(char32_t codepoint, int pixelSize);
    // Rasterises the glyphs of a UTF-8 string at a pixel size ahead of drawing, so that drawing
    // it later adds nothing to the glyph pages.
    void Prepare(std::string_view utf8, int pixelSize);
    // Line metrics of the primary face.
    LineMetrics Metrics(int pixelSize);
    // How many glyphs have been rasterised (each is added to a glyph page once).
    size_t rasterisedCount() const { return glyphs_.size(); }
    // Which face has the code point, -1 if none.
    int FaceFor(char32_t codepoint) const;

    GlyphAtlas& atlas() { return atlas_; }
    const GlyphAtlas& atlas() const { return atlas_; }
    int faceCount() const { return static_cast<int>(faces_.size()); }

private:
    Font() = default;
    std::vector<std::unique_ptr<FontFace>> faces_;
    GlyphAtlas atlas_;
    std::unordered_map<uint64_t, Glyph> glyphs_;
    std::unordered_map<uint64_t, float> advances_;  // of glyphs measured but not rasterised
    std::unordered_map<int, LineMetrics> metrics_;
};

}  // namespace pl
