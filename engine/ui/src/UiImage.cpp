/*
 * Draws a sprite, or a plain colour when there is none, into the component's rect. BuildMesh takes
 * the area from DrawRect, which may shrink it to keep the sprite's proportions, and the fill shape
 * from Fill, then maps the triangles of SpriteFill to screen positions and texture coordinates.
 */
#include "ui/UiImage.h"

#include "render/SpriteBatch.h"
#include "render/SpriteFill.h"
#include "scene/Reflect.h"
#include "ui/RectTransform.h"
#include "ui/UiDrawList.h"

namespace pl {

void UiImage::Describe(Reflect& r) {
    Graphic::Describe(r);
    r.Field("sprite", sprite);
    r.Field("type", type);
    r.Field("fillMethod", fillMethod);
    r.Field("fillOrigin", fillOrigin);
    r.Field("fillClockwise", fillClockwise);
    r.Field("fillAmount", fillAmount, FieldRange::Within(0, 1));
    r.Field("preserveAspect", preserveAspect);
}

void UiImage::SetSprite(const std::string& name) { sprite.Set(name); }

void UiImage::SetSprite(std::shared_ptr<Sprite> s, std::string name) {
    // The name has to be read from s before the next line moves s away. A name passed in wins,
    // even with a null sprite.
    sprite.name = name.empty() && s ? s->name : std::move(name);
    sprite.ptr = std::move(s);
}

void UiImage::SetNativeSize() {
    if (!sprite) return;
    RectTransform& rt = rectTransform();
    // Bringing the anchors to one point makes the size delta the whole size; stretched anchors
    // would add their span to it.
    rt.SetAnchorMax(rt.anchorMin());
    rt.SetSizeDelta(sprite->size);
}

Rect UiImage::DrawRect() {
    RectTransform& rt = rectTransform();
    Rect r = rt.rect();
    if (!preserveAspect || !sprite || sprite->size.x <= 0.f || sprite->size.y <= 0.f || r.width <= 0.f ||
        r.height <= 0.f)
        return r;
    const float spriteRatio = sprite->size.x / sprite->size.y;
    const float rectRatio = r.width / r.height;
    const Vec2 pivot = rt.pivot();
    // A 200 x 100 rect with a square sprite compares 2 with 1, so the width becomes 100 and, at
    // pivot 0.5, x moves by 50. The pivot decides how the spare space is split.
    if (rectRatio > spriteRatio) {
        const float w = r.height * spriteRatio;
        r.x += (r.width - w) * pivot.x;
        r.width = w;
    } else {
        const float h = r.width / spriteRatio;
        r.y += (r.height - h) * pivot.y;
        r.height = h;
    }
    return r;
}

FillSettings UiImage::Fill() const {
    FillSettings f;
    // Other image types keep the default settings, so fillAmount has no effect on them.
    if (type != ImageType::Filled) return f;
    f.method = fillMethod;
    f.origin = fillOrigin;
    f.amount = Clamp01(fillAmount);
    f.clockwise = fillClockwise;
    return f;
}

void UiImage::BuildMesh(UiDrawList& out, const GraphicContext& ctx) {
    Mat4 toScreen;
    if (!ScreenMatrix(toScreen)) return;
    const std::vector<FillVertex> tris = SpriteFill::Build(DrawRect(), Fill());
    if (tris.empty()) return;
    const Sprite* s = sprite.get();
    // A missing sprite draws as a plain colour over the whole texture range.
    const Vec4 uv = s ? s->uv : Vec4(0.f, 1.f, 1.f, 0.f);
    const uint32_t c = SpriteBatch::PackColor(DrawColor(ctx));
    SpriteVertex* v = out.Append(this, s ? s->texture.get() : nullptr, tris.size());
    for (const FillVertex& f : tris) {
        *v++ = {Vec3(toScreen * Vec4(f.position, 0.f, 1.f)),
                {Lerp(uv.x, uv.z, f.fraction.x), Lerp(uv.y, uv.w, f.fraction.y)}, c};
    }
}

}  // namespace pl
