#pragma once
// Base of everything the UI draws and hits: a colour, whether it takes pointer hits, and its
// rectangle (the object's RectTransform, added when missing).
#include "base/MathUtil.h"
#include "scene/GameObject.h"

namespace pl {

class RectTransform;
class UiDrawList;

// What a graphic needs to know about where it is drawn.
struct GraphicContext {
    float canvasScale = 1.f;  // screen pixels per canvas unit
    float alpha = 1.f;        // product of the canvas groups above
};

class Graphic : public Component {
public:
    Color color;
    bool raycastTarget = true;

    RectTransform& rectTransform();

    // Appends this graphic's triangles (screen pixels, y up) to the list.
    virtual void BuildMesh(UiDrawList& out, const GraphicContext& ctx) = 0;

    // Whether a screen point (pixels, origin bottom-left) lies in the graphic's rect, taking the
    // Transform's rotation and scale into account. Never for a collapsed (zero-scale) element.
    bool ContainsScreenPoint(Vec2 screenPoint);

    // The tint a button puts on while pressed or disabled; multiplies `color` when drawn.
    const Color& stateTint() const { return stateTint_; }
    void SetStateTint(const Color& c) { stateTint_ = c; }
    // color x stateTint x group alpha.
    Color DrawColor(const GraphicContext& ctx) const;

    void Awake() override;
    void Describe(Reflect& r) override;

protected:
    // The element's local-to-screen matrix, or false when it is collapsed to nothing.
    bool ScreenMatrix(Mat4& out) const;

private:
    Color stateTint_;
};

}  // namespace pl
