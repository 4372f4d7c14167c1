#include "ui/UiRenderer.h"

#include "ui/UiDrawList.h"

namespace pl {

namespace {
// Vertex colours are packed RGBA, alpha in the top byte.
bool Transparent(const SpriteVertex& v) { return (v.color >> 24) == 0; }
}  // namespace

std::unique_ptr<UiRenderer> UiRenderer::Create(ShaderTarget target, std::string* error) {
    std::unique_ptr<UiRenderer> r(new UiRenderer());
    r->batch_ = SpriteBatch::Create(target, error);
    if (!r->batch_) return nullptr;
    return r;
}

void UiRenderer::Draw(const UiDrawList& list, int screenWidth, int screenHeight, int originX, int originY) {
    drawCalls_ = 0;
    if (list.empty()) return;
    // The draw list is y up from the bottom-left; the batch's screen pass is y down.
    const float h = static_cast<float>(screenHeight);
    scratch_.clear();
    scratch_.reserve(list.vertices().size());
    batch_->Begin(screenWidth, screenHeight, originX, originY);
    for (const UiDrawCommand& c : list.commands()) {
        const size_t first = scratch_.size();
        const std::span<const SpriteVertex> verts = list.VerticesOf(c);
        for (size_t i = 0; i + 3 <= verts.size(); i += 3) {
            // A triangle clear at all three corners blends to nothing (faded panels, hidden
            // backdrops): the rasterizer would still shade every pixel it covers.
            if (Transparent(verts[i]) && Transparent(verts[i + 1]) && Transparent(verts[i + 2])) continue;
            for (size_t k = i; k < i + 3; ++k) {
                scratch_.push_back(verts[k]);
                scratch_.back().position.y = h - scratch_.back().position.y;
            }
        }
        if (scratch_.size() > first)
            batch_->DrawTriangles(c.texture,
                                  std::span<const SpriteVertex>(scratch_.data() + first, scratch_.size() - first));
    }
    batch_->End();
    drawCalls_ = batch_->drawCalls();
}

}  // namespace pl
