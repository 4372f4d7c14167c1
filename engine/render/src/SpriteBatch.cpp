/*
 * Gathers textured, coloured triangles on the CPU and draws them with OpenGL in batches. Sprites,
 * rectangles and glyphs all pass through DrawTriangles into one vertex list, which Flush uploads
 * and draws with the current texture. A change of texture or scissor flushes first, so queued
 * vertices draw under the state they were queued with. Begin must come before any drawing, as it
 * sets the shader, transform and GL state, and End must follow to send what is still queued.
 */
#include "render/SpriteBatch.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

#include <glm/gtc/matrix_transform.hpp>

#include "render/Font.h"
#include "render/GpuContext.h"
#include "render/ShaderProgram.h"
#include "render/SpriteAtlas.h"
#include "render/TextLayout.h"
#include "render/Texture.h"

namespace pl {

namespace {

// Flush well before the vertex buffer gets large; a full UI frame fits a few batches.
constexpr size_t kMaxBatchVertices = 6 * 4096;

// Drops w without dividing by it, so m has to be affine.
Vec3 Apply(const Mat4& m, float x, float y) { return Vec3(m * Vec4(x, y, 0.f, 1.f)); }

}  // namespace

std::unique_ptr<SpriteBatch> SpriteBatch::Create(ShaderTarget target, std::string* error) {
    std::unique_ptr<SpriteBatch> b(new SpriteBatch());
    b->program_ = ShaderProgram::Build("sprite", target, error);
    if (!b->program_) return nullptr;
    // One opaque white texel, bound for draws without a texture so that they can share the sprite
    // shader.
    b->white_ = std::make_unique<Texture>(1, 1, Texture::Format::Rgba8, TextureOptions{false, false, false});
    std::fill(b->white_->pixels(), b->white_->pixels() + 4, uint8_t{255});
    b->white_->MarkDirty();
    b->vertices_.reserve(kMaxBatchVertices);
    return b;
}

// Names from an earlier context generation are left alone: the same numbers may belong to other
// objects in the current context.
SpriteBatch::~SpriteBatch() {
    if (vao_ && generation_ == GpuContext::Generation()) {
        glDeleteVertexArrays(1, &vao_);
        glDeleteBuffers(1, &vbo_);
    }
}

// Red goes in the low byte, so on a little-endian machine the bytes lie in memory as r, g, b, a,
// the order attribute 2 reads. A channel of 0.5 gives 127.5 and rounds to 128.
uint32_t SpriteBatch::PackColor(const Color& c) {
    auto b = [](float v) { return static_cast<uint32_t>(std::lround(Clamp01(v) * 255.f)); };
    return b(c.r) | (b(c.g) << 8) | (b(c.b) << 16) | (b(c.a) << 24);
}

// Takes local space, y up from the rect's bottom-left, to screen space, y down. With r.y = 10 and
// height 20, local y 0 lands on 30 and local y 20 on 10.
Mat4 SpriteBatch::ScreenRectTransform(const Rect& r) {
    // x' = r.x + x, y' = r.y + r.height - y.
    Mat4 m(1.f);
    m[1][1] = -1.f;
    m[3] = Vec4(r.x, r.y + r.height, 0.f, 1.f);
    return m;
}

void SpriteBatch::Begin(int screenWidth, int screenHeight, int originX, int originY) {
    screenPass_ = true;
    screenW_ = screenWidth;
    screenH_ = screenHeight;
    originX_ = originX;
    originY_ = originY;
    glViewport(originX, originY, screenWidth, screenHeight);
    Begin(glm::ortho(0.f, static_cast<float>(screenWidth), static_cast<float>(screenHeight), 0.f, -1.f, 1.f),
          BatchState{});
    // The other overload clears this flag, so it has to be set again after the call, or
    // ApplyScissor would leave clipping off.
    screenPass_ = true;
}

void SpriteBatch::Begin(const Mat4& transform, const BatchState& state) {
    screenPass_ = false;
    transform_ = transform;
    vertices_.clear();
    texture_ = nullptr;
    scissors_.clear();
    drawCalls_ = 0;
    // GL objects are made on the first Begin and again after the context generation changes, when
    // the old names mean nothing.
    if (vao_ == 0 || generation_ != GpuContext::Generation()) {
        glGenVertexArrays(1, &vao_);
        glGenBuffers(1, &vbo_);
        glBindVertexArray(vao_);
        glBindBuffer(GL_ARRAY_BUFFER, vbo_);
        const GLsizei stride = sizeof(SpriteVertex);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(SpriteVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(SpriteVertex, uv)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                              reinterpret_cast<void*>(offsetof(SpriteVertex, color)));
        generation_ = GpuContext::Generation();
    }
    program_->Use();
    program_->Set("uTransform", transform_);
    program_->Set("uTexture", 0);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    if (state.depthTest)
        glEnable(GL_DEPTH_TEST);
    else
        glDisable(GL_DEPTH_TEST);
    // With depth writes off until End, quads of a batch cannot hide one another through the depth
    // buffer.
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    // Additive leaves the target's alpha as it was. The normal mode accumulates coverage: alpha
    // 0.5 over 0.5 gives 0.5 + 0.5 * 0.5 = 0.75.
    if (state.blend == BatchBlend::Additive)
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
    else
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

void SpriteBatch::End() {
    Flush();
    scissors_.clear();
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
}

// Null becomes the white texture before the comparison, so untextured draws in a row share a
// batch. The flush has to precede the assignment, or queued vertices would draw with the new
// texture. Only a raw pointer is kept, so the texture must live until those vertices are flushed.
void SpriteBatch::UseTexture(const Texture* t) {
    if (!t) t = white_.get();
    if (t != texture_) {
        Flush();
        texture_ = t;
    }
}

void SpriteBatch::Flush() {
    if (vertices_.empty()) return;
    (texture_ ? texture_ : white_.get())->Bind(0);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(SpriteVertex)), vertices_.data(),
                 GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
    ++drawCalls_;
    // Clearing keeps the capacity, so the next batch reuses the reserved memory.
    vertices_.clear();
}

void SpriteBatch::DrawTriangles(const Texture* texture, std::span<const SpriteVertex> verts) {
    UseTexture(texture);
    // A span is never split, which keeps triangles whole; one longer than the limit still goes out
    // as a single oversized batch.
    if (vertices_.size() + verts.size() > kMaxBatchVertices) Flush();
    vertices_.insert(vertices_.end(), verts.begin(), verts.end());
}

void SpriteBatch::DrawSprite(const Sprite& sprite, const Rect& screenRect, const Color& tint) {
    DrawSprite(&sprite, {0.f, 0.f, screenRect.width, screenRect.height}, ScreenRectTransform(screenRect), tint);
}

void SpriteBatch::DrawRect(const Rect& screenRect, const Color& color) {
    DrawSprite(nullptr, {0.f, 0.f, screenRect.width, screenRect.height}, ScreenRectTransform(screenRect), color);
}

void SpriteBatch::DrawSprite(const Sprite* sprite, const Rect& localRect, const Mat4& toScreen, const Color& tint,
                             const FillSettings* fill) {
    // x, y is the corner at fraction 0 and z, w the one at fraction 1. With y = 1 and w = 0, a
    // fraction.y of 0.25 samples at 0.75.
    const Vec4 uv = sprite ? sprite->uv : Vec4(0.f, 1.f, 1.f, 0.f);
    const uint32_t color = PackColor(tint);
    const FillSettings whole{};
    const std::vector<FillVertex> tris = SpriteFill::Build(localRect, fill ? *fill : whole);
    std::vector<SpriteVertex> out;
    out.reserve(tris.size());
    for (const FillVertex& v : tris)
        out.push_back({Apply(toScreen, v.position.x, v.position.y),
                       {Lerp(uv.x, uv.z, v.fraction.x), Lerp(uv.y, uv.w, v.fraction.y)},
                       color});
    DrawTriangles(sprite ? sprite->texture.get() : nullptr, out);
}

void SpriteBatch::DrawText(Font& font, const TextLayoutResult& text, const Vec2& screenTopLeft, const Color& color) {
    const Rect box{screenTopLeft.x, screenTopLeft.y, text.boxSize.x, text.boxSize.y};
    DrawText(font, text, {0.f, 0.f, box.width, box.height}, ScreenRectTransform(box), color);
}

void SpriteBatch::DrawText(Font& font, const TextLayoutResult& text, const Rect& localRect, const Mat4& toScreen,
                           const Color& color) {
    const uint32_t c = PackColor(color);
    const float top = localRect.y + localRect.height;
    SpriteVertex quad[6];
    for (const PlacedGlyph& g : text.glyphs) {
        // Box space is y down from the rect's top-left.
        const float x0 = localRect.x + g.min.x, x1 = localRect.x + g.max.x;
        // Flips glyph y into the y-up local space: with top = 100, a glyph from 10 to 30 spans 70
        // to 90, its lower edge first.
        const float y0 = top - g.max.y, y1 = top - g.min.y;
        const SpriteVertex a{Apply(toScreen, x0, y0), {g.uv.x, g.uv.y}, c};
        const SpriteVertex b{Apply(toScreen, x1, y0), {g.uv.z, g.uv.y}, c};
        const SpriteVertex d{Apply(toScreen, x1, y1), {g.uv.z, g.uv.w}, c};
        const SpriteVertex e{Apply(toScreen, x0, y1), {g.uv.x, g.uv.w}, c};
        quad[0] = a;
        quad[1] = b;
        quad[2] = d;
        quad[3] = a;
        quad[4] = d;
        quad[5] = e;
        DrawTriangles(&font.atlas().page(g.page), quad);
    }
}

// A nested clip can only shrink: a parent spanning x 0 to 100 and a child from 80 to 130 leave 80
// to 100. Rects that do not meet give zero size, which hides everything until the pop.
void SpriteBatch::PushScissor(const Rect& r) {
    Flush();
    Rect clip = r;
    if (!scissors_.empty()) {
        const Rect& p = scissors_.back();
        const float x0 = std::max(p.x, r.x), y0 = std::max(p.y, r.y);
        const float x1 = std::min(p.x + p.width, r.x + r.width), y1 = std::min(p.y + p.height, r.y + r.height);
        clip = {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
    }
    scissors_.push_back(clip);
    ApplyScissor();
}

void SpriteBatch::PopScissor() {
    // Queued vertices belong to the clip being removed, so they are drawn before it goes.
    Flush();
    if (!scissors_.empty()) scissors_.pop_back();
    ApplyScissor();
}

void SpriteBatch::ApplyScissor() {
    // Outside a screen pass the stack is still kept but clips nothing, since its rects are in
    // screen pixels.
    if (scissors_.empty() || !screenPass_) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    const Rect& r = scissors_.back();
    glEnable(GL_SCISSOR_TEST);
    // Rounds outwards so partly covered pixels stay visible: x = 10.4 with width 5.2 becomes 10 to
    // 16.
    const int x = static_cast<int>(std::floor(r.x)), y = static_cast<int>(std::floor(r.y));
    const int w = static_cast<int>(std::ceil(r.x + r.width)) - x, h = static_cast<int>(std::ceil(r.y + r.height)) - y;
    // GL measures from the bottom: on a screen 600 high, a clip at y = 100 and 50 high starts at
    // 600 - 150 = 450. Negative sizes would be a GL error, hence the clamps.
    glScissor(originX_ + x, originY_ + screenH_ - (y + h), std::max(0, w), std::max(0, h));
}

}  // namespace pl
