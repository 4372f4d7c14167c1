#pragma once
// A sprite (or a plain colour) over the element's rect; data names it "Image".
// Simple stretches the sprite over the rect (or, with preserveAspect, fits it inside keeping
// its proportions, placed by the pivot). Filled draws only fillAmount (0..1) of it:
//   Horizontal  fillOrigin 0 left, 1 right
//   Vertical    fillOrigin 0 bottom, 1 top
//   Radial360   fillOrigin 0 bottom, 1 right, 2 top, 3 left; fillClockwise picks the sweep
// Sprites are named in data ("sprite: tool_3_1" or "sprite: Common/button") and found in the UI
// atlases (see SpriteLibrary).
#include <memory>
#include <string>

#include "render/Rect.h"
#include "render/SpriteAtlas.h"
#include "scene/Resources.h"
#include "ui/Graphic.h"
#include "ui/UiEnums.h"

namespace pl {

class UiImage : public Graphic {
public:
    static constexpr const char* kTypeName = "Image";
    const char* TypeName() const override { return kTypeName; }

    Asset<Sprite> sprite;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    bool fillClockwise = true;
    float fillAmount = 1.f;
    bool preserveAspect = false;

    // Sets the sprite by name; nullptr (drawn as plain colour) when there is none.
    void SetSprite(const std::string& name);
    void SetSprite(std::shared_ptr<Sprite> s, std::string name = {});
    // Collapses the anchors to anchorMin and sizes the rect to the sprite's pixel size.
    void SetNativeSize();
    // The part of the rect the sprite covers (local space): the rect, or the aspect-fitted
    // rect with preserveAspect.
    Rect DrawRect();
    // Fill parameters as the geometry builder takes them (whole for Simple).
    FillSettings Fill() const;

    void BuildMesh(UiDrawList& out, const GraphicContext& ctx) override;
    void Describe(Reflect& r) override;
};

}  // namespace pl
