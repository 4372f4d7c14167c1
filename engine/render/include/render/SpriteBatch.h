#pragma once
// Batched coloured, textured triangles: the UI's pixel-space pass (sprites from atlases, filled
// images, text, optional scissor) and, with any transform, particles and text in the scene.
// Needs a current GL context.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "base/MathUtil.h"
#include "render/Rect.h"
#include "render/ShaderSource.h"
#include "render/SpriteFill.h"

namespace pl {

class Font;
class ShaderProgram;
class Texture;
struct Sprite;
struct TextLayoutResult;

struct SpriteVertex {
    Vec3 position{0.f};
    Vec2 uv{0.f};
    uint32_t color = 0xFFFFFFFFu;  // RGBA8, red in the lowest byte
};

enum class BatchBlend { Alpha, Additive };

struct BatchState {
    bool depthTest = false;  // test against the scene's depth (never written)
    BatchBlend blend = BatchBlend::Alpha;
};

class SpriteBatch {
public:
    static std::unique_ptr<SpriteBatch> Create(ShaderTarget target, std::string* error);
    ~SpriteBatch();
    SpriteBatch(const SpriteBatch&) = delete;
    SpriteBatch& operator=(const SpriteBatch&) = delete;

    // Screen pass over the whole screen: coordinates in pixels, y down from the top-left.
    // originX, originY: where the screen's bottom-left sits in the drawable (a pillarboxed view).
    void Begin(int screenWidth, int screenHeight, int originX = 0, int originY = 0);
    // Pass in any space: positions are multiplied by `transform`; the viewport is left as it is.
    void Begin(const Mat4& transform, const BatchState& state);
    // Draws what is pending and restores the scissor.
    void End();

    // The transform from a local y-up rect [0, w] x [0, h] onto a screen rect (y down).
    static Mat4 ScreenRectTransform(const Rect& screenRect);
    static uint32_t PackColor(const Color& c);

    // A sprite stretched over a screen rect.
    void DrawSprite(const Sprite& sprite, const Rect& screenRect, const Color& tint = {});
    // A sprite (or, if null, plain colour) over `localRect` (y up, x/y its bottom-left), placed by
    // `toScreen`; `fill` draws only the filled part.
    void DrawSprite(const Sprite* sprite, const Rect& localRect, const Mat4& toScreen, const Color& tint,
                    const FillSettings* fill = nullptr);
    // A plain coloured screen rect.
    void DrawRect(const Rect& screenRect, const Color& color);
    // Laid out text with its box's top-left at a screen point.
    void DrawText(Font& font, const TextLayoutResult& text, const Vec2& screenTopLeft, const Color& color);
    // Laid out text whose box is `localRect` (y up), placed by `toScreen`.
    void DrawText(Font& font, const TextLayoutResult& text, const Rect& localRect, const Mat4& toScreen,
                  const Color& color);
    // Raw triangles (three vertices each) with one texture (white when null).
    void DrawTriangles(const Texture* texture, std::span<const SpriteVertex> vertices);

    // Limits drawing to a screen rect (intersected with the current one) until the matching Pop.
    void PushScissor(const Rect& screenRect);
    void PopScissor();

    // Draw calls issued since the last Begin.
    int drawCalls() const { return drawCalls_; }
    const Texture& whiteTexture() const { return *white_; }

private:
    SpriteBatch() = default;
    void Flush();
    void UseTexture(const Texture* t);
    void ApplyScissor();

    std::unique_ptr<ShaderProgram> program_;
    std::unique_ptr<Texture> white_;
    unsigned vao_ = 0, vbo_ = 0;
    uint32_t generation_ = 0;
    std::vector<SpriteVertex> vertices_;
    const Texture* texture_ = nullptr;
    Mat4 transform_{1.f};
    bool screenPass_ = false;
    int screenW_ = 0, screenH_ = 0;
    int originX_ = 0, originY_ = 0;
    std::vector<Rect> scissors_;
    int drawCalls_ = 0;
};

}  // namespace pl
