/*
 * Turns a text component's string, font and style into glyph quads for the UI draw list. Layout
 * works in pixels at the canvas scale and keeps its last result in cache_, so BuildMesh can ask
 * for it on each build; BuildMesh then divides the glyph positions back into canvas units before
 * applying the screen matrix. With best fit on, FittedSize picks the font size by measuring alone.
 * PrepareGlyphs makes the same size choice ahead of drawing, so its glyphs match those Layout
 * picks at the same scale.
 */
#include "ui/Text.h"

#include <algorithm>
#include <cmath>

#include "render/SpriteBatch.h"
#include "scene/Reflect.h"
#include "ui/RectTransform.h"
#include "ui/UiDrawList.h"

namespace pl {

namespace {
// Laid out text may overhang its box by rounding alone; this much still counts as fitting.
constexpr float kFitTolerance = 0.5f;
constexpr int kQuadVertices = 6;
constexpr std::string_view kDigits = "0123456789";
}  // namespace

void Text::Describe(Reflect& r) {
    Graphic::Describe(r);
    r.Field("font", font);
    r.Field("text", text);
    r.Field("fontSize", fontSize, FieldRange::Above(0));
    r.Field("alignment", alignment);
    r.Field("lineSpacing", lineSpacing);
    r.Field("wrap", wrap);
    r.Field("bestFit", bestFit);
    r.Field("bestFitMinSize", bestFitMinSize);
}

// The fallback is made once, for the first text with no font of its own, and shared from then on.
// Callers still test the result for null.
Font* Text::ResolvedFont() const {
    if (font) return font.get();
    static const std::shared_ptr<Font> fallback = Font::Default();
    return fallback.get();
}

TextStyle Text::StyleAt(int size) const {
    TextStyle style;
    style.pixelSize = std::clamp(size, Font::kMinPixelSize, Font::kMaxPixelSize);
    style.alignment = alignment;
    style.lineSpacing = lineSpacing;
    style.wrap = wrap;
    return style;
}

int Text::FittedSize(Font& f, std::string_view shown, float scale, Vec2 box) const {
    if (!bestFit || bestFitMinSize >= fontSize) return fontSize;
    auto pixels = [scale](int canvasSize) { return static_cast<int>(std::lround(canvasSize * scale)); };
    auto fits = [&](int size) {
        // Measured only: the sizes tried and left are never rasterised.
        const TextLayoutResult r = TextLayout::Measure(f, shown, StyleAt(pixels(size)), box);
        const Vec2 extent = r.contentMax - r.contentMin;
        return extent.x <= box.x + kFitTolerance && extent.y <= box.y + kFitTolerance;
    };
    // The largest size that fits: sizes that fit form a prefix, so bisect.
    int lo = bestFitMinSize, hi = fontSize;
    while (lo < hi) {
        // Rounds up so that the range shrinks each time: with lo 10 and hi 11, mid is 11, and
        // either answer ends the loop. Rounding down would give 10, and a fit there would leave
        // the range unchanged.
        const int mid = (lo + hi + 1) / 2;
        if (fits(mid))
            lo = mid;
        else
            hi = mid - 1;
    }
    // The minimum itself is never measured, so it comes back even when the text overflows at that
    // size.
    return lo;
}

const TextLayoutResult& Text::Layout(float scale) {
    Font* f = ResolvedFont();
    const Vec2 box = rectTransform().rect().size() * scale;
    Cache& c = cache_;
    // Each input that affects the result has to be compared here and copied below, or an edit
    // would keep showing the old layout.
    if (c.font == f && c.text == text && c.fontSize == fontSize && c.bestFitMin == bestFitMinSize &&
        c.alignment == alignment && c.lineSpacing == lineSpacing && c.scale == scale && c.box == box &&
        c.wrap == wrap && c.bestFit == bestFit)
        return c.result;
    c.font = f;
    c.text = text;
    c.fontSize = fontSize;
    c.bestFitMin = bestFitMinSize;
    c.alignment = alignment;
    c.lineSpacing = lineSpacing;
    c.scale = scale;
    c.box = box;
    c.wrap = wrap;
    c.bestFit = bestFit;
    c.result = {};
    c.chosenSize = fontSize;
    // The key is already stored, so a text without a font gets this empty result from the cache
    // next time.
    if (!f) return c.result;
    c.chosenSize = FittedSize(*f, text, scale, box);
    c.result = TextLayout::Layout(*f, text, StyleAt(PixelSize(c.chosenSize, scale)), box);
    return c.result;
}

int Text::PixelSize(int canvasSize, float scale) { return static_cast<int>(std::lround(canvasSize * scale)); }

void Text::PrepareGlyphs(float canvasScale, std::string_view alsoShown) {
    Font* f = ResolvedFont();
    if (!f) return;
    const Vec2 box = rectTransform().rect().size() * canvasScale;
    for (std::string_view shown : {std::string_view(text), alsoShown}) {
        if (shown.empty()) continue;
        const int px = PixelSize(FittedSize(*f, shown, canvasScale, box), canvasScale);
        f->Prepare(shown, px);
        // A number shown is bound to change (a count, a clock): every digit at that size.
        if (shown.find_first_of(kDigits) != std::string_view::npos) f->Prepare(kDigits, px);
    }
}

void Text::BuildMesh(UiDrawList& out, const GraphicContext& ctx) {
    Mat4 toScreen;
    if (text.empty() || !ScreenMatrix(toScreen)) return;
    Font* f = ResolvedFont();
    if (!f) return;
    const TextLayoutResult& layout = Layout(ctx.canvasScale);
    const Rect r = rectTransform().rect();
    const float inv = 1.f / ctx.canvasScale;
    const float top = r.y + r.height;
    const uint32_t c = SpriteBatch::PackColor(DrawColor(ctx));
    // With top 20 and a canvas scale of 2, a by of 10 pixels lands at 20 - 10 / 2 = 15 in the
    // rect's y-up units.
    auto at = [&](float bx, float by) { return Vec3(toScreen * Vec4(r.x + bx * inv, top - by * inv, 0.f, 1.f)); };
    for (const PlacedGlyph& g : layout.glyphs) {
        // Box space is y down from the rect's top-left.
        const SpriteVertex a{at(g.min.x, g.max.y), {g.uv.x, g.uv.y}, c};
        const SpriteVertex b{at(g.max.x, g.max.y), {g.uv.z, g.uv.y}, c};
        const SpriteVertex d{at(g.max.x, g.min.y), {g.uv.z, g.uv.w}, c};
        const SpriteVertex e{at(g.min.x, g.min.y), {g.uv.x, g.uv.w}, c};
        // Append may move the vertex storage, so v is filled at once and not kept for the next
        // glyph.
        SpriteVertex* v = out.Append(this, &f->atlas().page(g.page), kQuadVertices);
        v[0] = a; v[1] = b; v[2] = d; v[3] = a; v[4] = d; v[5] = e;
    }
}

}  // namespace pl
