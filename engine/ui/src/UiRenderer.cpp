#include "ui/UiRenderer.h"

#include "ui/UiDrawList.h"

namespace pl {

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
    scratch_.assign(list.vertices().begin(), list.vertices().end());
    for (SpriteVertex& v : scratch_) v.position.y = h - v.position.y;
    batch_->Begin(screenWidth, screenHeight, originX, originY);
    for (const UiDrawCommand& c : list.commands())
        batch_->DrawTriangles(c.texture, std::span<const SpriteVertex>(scratch_.data() + c.firstVertex, c.vertexCount));
    batch_->End();
    drawCalls_ = batch_->drawCalls();
}

}  // namespace pl
