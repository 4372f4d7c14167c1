#pragma once
// Text in the scene on the object's local xy plane, readable from a camera looking along +z.
// The anchor says which point of the text block sits on the object's origin. One font pixel is
// characterSize * kUnitsPerFontPixel world units.
#include <memory>
#include <string>
#include <vector>

#include "render/Font.h"
#include "render/TextLayout.h"
#include "scene/Component.h"
#include "scene/Resources.h"

namespace pl {

class TextMesh : public Component {
    PL_COMPONENT(TextMesh)
public:
    static constexpr int kDefaultFontSize = 16;  // used when fontSize is 0
    static constexpr float kUnitsPerFontPixel = 0.1f;
    static constexpr int kMinRasterPixels = 48;  // glyphs are rasterised at least this big

    ~TextMesh() override;

    std::string text;
    int fontSize = 0;
    float characterSize = 1.f;
    TextAnchor anchor = TextAnchor::UpperLeft;
    float lineSpacing = 1.f;
    Color color;
    Asset<Font> font;  // by name ("Fonts/Title"); the default font when empty

    void Describe(Reflect& r) override;
    void OnEnable() override;
    void OnDisable() override;

    // The font drawn with (nullptr if no font can be opened).
    Font* activeFont();
    // The text laid out (in raster pixels), redone when the text or its style changed.
    const TextLayoutResult& layout();
    // World units per raster pixel, before the object's scale.
    float unitsPerPixel() const;

    static const std::vector<TextMesh*>& Enabled();

private:
    int RasterPixels() const;

    TextLayoutResult layout_;
    std::string laidText_;
    int laidPixels_ = -1;
    TextAnchor laidAnchor_ = TextAnchor::UpperLeft;
    float laidSpacing_ = 0.f;
    const Font* laidFont_ = nullptr;
};

}  // namespace pl
