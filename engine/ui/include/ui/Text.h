#pragma once
// UTF-8 text in the element's rect: Latin and Chinese (the default font falls back to a CJK
// face for what its Latin face lacks), nine alignments, line spacing, wrapping at the rect's
// width, and optional best fit (the largest size from fontSize down to bestFitMinSize at which
// the text fits the rect).
// Glyphs are rasterised at fontSize times the canvas scale, so text stays sharp on any screen.
#include <memory>
#include <string>
#include <string_view>

#include "render/Font.h"
#include "render/TextLayout.h"
#include "scene/Resources.h"
#include "ui/Graphic.h"
#include "ui/UiEnums.h"

namespace pl {

class Text : public Graphic {
    PL_COMPONENT(Text)
public:
    static constexpr int kDefaultFontSize = 40;
    static constexpr int kDefaultBestFitMinSize = 10;
    static constexpr Color kDefaultColor{0.196f, 0.196f, 0.196f, 1.f};

    Text() { color = kDefaultColor; }

    Asset<Font> font;  // empty: Font::Default()
    std::string text;
    int fontSize = kDefaultFontSize;
    TextAnchor alignment = TextAnchor::UpperLeft;
    float lineSpacing = 1.f;
    bool wrap = true;
    bool bestFit = false;
    int bestFitMinSize = kDefaultBestFitMinSize;

    void SetText(std::string t) { text = std::move(t); }
    // The font drawn with: the named one or the default (nullptr if no font opens).
    Font* ResolvedFont() const;
    // The layout at a canvas scale, in screen pixels of box space (y down from the rect's
    // top-left); cached until something it depends on changes.
    const TextLayoutResult& Layout(float canvasScale);
    // The font size used by the last layout, in canvas units (below fontSize after a best fit).
    int laidOutFontSize() const { return cache_.chosenSize; }
    // Rasterises ahead of drawing the glyphs this text draws at a canvas scale, those of
    // `alsoShown` (a text it will be given, such as its other language's) at the size it would
    // take, and, where a text shows a digit, all ten digits at its size.
    void PrepareGlyphs(float canvasScale, std::string_view alsoShown = {});

    void BuildMesh(UiDrawList& out, const GraphicContext& ctx) override;
    void Describe(Reflect& r) override;

private:
    struct Cache {
        const Font* font = nullptr;
        std::string text;
        int fontSize = -1, bestFitMin = -1, chosenSize = 0;
        TextAnchor alignment = TextAnchor::UpperLeft;
        float lineSpacing = 0.f, scale = 0.f;
        Vec2 box{-1.f};
        bool wrap = false, bestFit = false;
        TextLayoutResult result;
    };
    TextStyle StyleAt(int pixelSize) const;
    // The canvas font size `shown` is drawn at in a box of screen pixels: fontSize, or the
    // largest that fits with best fit.
    int FittedSize(Font& f, std::string_view shown, float scale, Vec2 boxPixels) const;
    static int PixelSize(int canvasSize, float scale);
    Cache cache_;
};

}  // namespace pl
