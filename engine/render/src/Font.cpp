/*
 * Combines several font faces into one font with fallback, and caches what it measures and
 * rasterises. A character goes to the first face that has it. Advance measures without drawing,
 * while GetGlyph rasterises into the glyph atlas; both clamp the size first and share one key, so
 * a rasterised glyph also answers later measurements.
 */
#include "render/Font.h"

#include <algorithm>
#include <mutex>

#include "base/Log.h"
#include "render/Utf8.h"

namespace pl {

// Faces that fail to open are skipped, so a usable font can come back together with a non-empty
// error. The order of the sources is the order of fallback.
std::shared_ptr<Font> Font::Load(const std::vector<FontSource>& faces, std::string* error) {
    std::shared_ptr<Font> font(new Font());
    std::string problems;
    for (const FontSource& src : faces) {
        std::string why;
        auto face = FontFace::Open(src.path, src.faceIndex, &why);
        if (face) {
            font->faces_.push_back(std::move(face));
        } else {
            if (!problems.empty()) problems += "; ";
            problems += why;
        }
    }
    if (error) *error = problems;
    if (font->faces_.empty()) {
        if (error && problems.empty()) *error = "no font faces given";
        return nullptr;
    }
    return font;
}

std::shared_ptr<Font> Font::Default() {
    static std::shared_ptr<Font> font;
    static std::once_flag once;
    // Runs once per process: a failed load is not retried, and later calls return the same null.
    std::call_once(once, [] {
        std::string error;
        font = Load({{kLatinFontPath, 0}, {kCjkFontPath, 0}}, &error);
        if (!error.empty()) log::Error("default font: {}", error);
    });
    return font;
}

// Glyph index 0 is FreeType's missing glyph. On -1 the callers draw that glyph from the first
// face.
int Font::FaceFor(char32_t cp) const {
    for (size_t i = 0; i < faces_.size(); ++i)
        if (faces_[i]->GlyphIndex(cp) != 0) return static_cast<int>(i);
    return -1;
}

LineMetrics Font::Metrics(int px) {
    px = std::clamp(px, kMinPixelSize, kMaxPixelSize);
    auto it = metrics_.find(px);
    if (it != metrics_.end()) return it->second;
    // Line metrics come from the first face alone, so a fallback character does not change the
    // line height.
    const LineMetrics m = faces_.front()->Metrics(px);
    metrics_.emplace(px, m);
    return m;
}

namespace {
// The size takes the low 16 bits, so it must stay below 65536 or it would run into the character.
// U+0041 at 40 px gives 0x410028.
uint64_t GlyphKey(char32_t cp, int px) { return (static_cast<uint64_t>(cp) << 16) | static_cast<uint64_t>(px); }
}  // namespace

float Font::Advance(char32_t cp, int px) {
    px = std::clamp(px, kMinPixelSize, kMaxPixelSize);
    const uint64_t key = GlyphKey(cp, px);
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second.advance;
    if (auto it = advances_.find(key); it != advances_.end()) return it->second;
    const int faceIndex = FaceFor(cp);
    FontFace& face = *faces_[static_cast<size_t>(std::max(faceIndex, 0))];
    float advance = 0.f;
    // If the face cannot measure the glyph, GetGlyph stores an entry for it, and the next call
    // ends at the first lookup.
    if (!face.Advance(faceIndex >= 0 ? face.GlyphIndex(cp) : 0, px, &advance)) return GetGlyph(cp, px).advance;
    advances_.emplace(key, advance);
    return advance;
}

void Font::Prepare(std::string_view utf8, int px) {
    // Line breaks have no glyph to draw, and a tab is prepared as a space.
    for (char32_t cp : Utf8::Decode(utf8))
        if (cp != U'\n' && cp != U'\r') GetGlyph(cp == U'\t' ? U' ' : cp, px);
}

const Glyph& Font::GetGlyph(char32_t cp, int px) {
    px = std::clamp(px, kMinPixelSize, kMaxPixelSize);
    const uint64_t key = GlyphKey(cp, px);
    auto it = glyphs_.find(key);
    if (it != glyphs_.end()) return it->second;

    Glyph g;
    g.face = FaceFor(cp);
    FontFace& face = *faces_[static_cast<size_t>(std::max(g.face, 0))];
    const uint32_t index = g.face >= 0 ? face.GlyphIndex(cp) : 0;
    GlyphBitmap bm;
    if (face.Render(index, px, &bm)) {
        g.advance = bm.advance;
        g.bearing = {static_cast<float>(bm.left), static_cast<float>(bm.top)};
        g.size = {static_cast<float>(bm.width), static_cast<float>(bm.height)};
        // A blank glyph such as a space has an advance but no pixels, so it takes no room in the
        // atlas.
        if (bm.width > 0 && bm.height > 0) {
            if (auto slot = atlas_.Add(bm.coverage.data(), bm.width, bm.height)) {
                const float s = static_cast<float>(atlas_.pageSize());
                g.page = slot->page;
                // Pages are stored top row first, so the glyph's top edge has the smaller v.
                g.uv = {slot->x / s, (slot->y + slot->height) / s, (slot->x + slot->width) / s, slot->y / s};
            } else {
                log::Warn("font: glyph U+{:04X} at {} px does not fit a glyph page", static_cast<uint32_t>(cp), px);
            }
        }
    } else {
        log::Warn("font {}: cannot rasterise U+{:04X} at {} px", face.path(), static_cast<uint32_t>(cp), px);
    }
    // Failed glyphs are cached too, so each is tried and warned about once per size. One that
    // merely found no page keeps its advance, and text spacing holds.
    return glyphs_.emplace(key, g).first->second;
}

}  // namespace pl
