/*
 * Holds a text component's settings and lays the text out on demand, keeping the result until an
 * input changes. Enabled components are registered in a shared list that other code reads through
 * Enabled. Glyphs are rasterised at a minimum pixel size or larger, and unitsPerPixel makes up for
 * the difference.
 */
#include "render/TextMesh.h"

#include <algorithm>

#include "render/EnabledList.h"
#include "render/RenderFields.h"
#include "scene/Reflect.h"

namespace pl {

// Removal here as well as in OnDisable keeps a destroyed component from leaving a dangling pointer
// in the list.
TextMesh::~TextMesh() { EnabledList<TextMesh>::Remove(this); }

void TextMesh::Describe(Reflect& r) {
    r.Field("text", text);
    r.Field("fontSize", fontSize, FieldRange::Above(0));
    r.Field("characterSize", characterSize);
    r.Field("anchor", anchor);
    r.Field("lineSpacing", lineSpacing);
    r.Field("color", color);
    r.Field("font", font);
}

void TextMesh::OnEnable() { EnabledList<TextMesh>::Add(this); }
void TextMesh::OnDisable() { EnabledList<TextMesh>::Remove(this); }
const std::vector<TextMesh*>& TextMesh::Enabled() { return EnabledList<TextMesh>::All(); }

Font* TextMesh::activeFont() { return font ? font.get() : Font::Default().get(); }

int TextMesh::RasterPixels() const {
    const int size = fontSize > 0 ? fontSize : kDefaultFontSize;
    return std::max(size, kMinRasterPixels);
}

// Dividing by the raster size cancels any enlargement: if size 10 is rasterised at 20 pixels, each
// pixel counts for half as much.
float TextMesh::unitsPerPixel() const {
    const int size = fontSize > 0 ? fontSize : kDefaultFontSize;
    return characterSize * kUnitsPerFontPixel * static_cast<float>(size) / static_cast<float>(RasterPixels());
}

const TextLayoutResult& TextMesh::layout() {
    Font* f = activeFont();
    const int px = RasterPixels();
    if (!f) {
        layout_ = {};
        return layout_;
    }
    // Colour and characterSize are not compared, as neither affects the layout.
    if (text != laidText_ || px != laidPixels_ || anchor != laidAnchor_ || lineSpacing != laidSpacing_ ||
        f != laidFont_) {
        TextStyle style;
        style.pixelSize = px;
        style.alignment = anchor;
        style.lineSpacing = lineSpacing;
        // An empty box turns wrapping off and makes the anchor place the text around the origin.
        layout_ = TextLayout::Layout(*f, text, style, Vec2(0.f));
        laidText_ = text;
        laidPixels_ = px;
        laidAnchor_ = anchor;
        laidSpacing_ = lineSpacing;
        laidFont_ = f;
    }
    return layout_;
}

}  // namespace pl
