#pragma once
// One TrueType face opened with FreeType: glyph lookup, line metrics and rasterising.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace pl {

struct LineMetrics {
    float ascender = 0.f;    // baseline to the top of the tallest glyphs, pixels
    float descender = 0.f;   // baseline to the bottom, pixels (positive)
    float lineHeight = 0.f;  // baseline to baseline
};

struct GlyphBitmap {
    int width = 0, height = 0;
    int left = 0, top = 0;          // pen position to the bitmap's left edge and top edge (up)
    float advance = 0.f;            // pen movement, pixels
    std::vector<uint8_t> coverage;  // width * height, top row first
};

class FontFace {
public:
    // Opens face `index` of a font file (.ttf, or a collection .ttc). nullptr with the path and
    // FreeType's reason in `error` on failure.
    static std::unique_ptr<FontFace> Open(const std::filesystem::path& path, int index, std::string* error);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    // Glyph index of a code point; 0 when the face has none.
    uint32_t GlyphIndex(char32_t codepoint) const;
    LineMetrics Metrics(int pixelSize);
    // Rasterises a glyph at a pixel size (8-bit coverage); false if FreeType fails.
    bool Render(uint32_t glyphIndex, int pixelSize, GlyphBitmap* out);
    // The pen movement of a glyph at a pixel size, as Render gives it, without rasterising;
    // false if FreeType fails.
    bool Advance(uint32_t glyphIndex, int pixelSize, float* advance);
    const std::string& path() const { return path_; }

private:
    struct Impl;
    explicit FontFace(std::unique_ptr<Impl> impl, std::string path);
    bool SetSize(int pixelSize);

    std::unique_ptr<Impl> impl_;
    std::string path_;
    int size_ = 0;
};

}  // namespace pl
