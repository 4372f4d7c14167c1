#include "ui/UiSystem.h"

#include "ui/Canvas.h"
#include "ui/UiRenderer.h"

namespace pl {

UiSystem::UiSystem(World& world)
    : world_(world),
      width_(static_cast<int>(Canvas::screenSize().x)),
      height_(static_cast<int>(Canvas::screenSize().y)) {}

UiSystem::~UiSystem() = default;

bool UiSystem::EnableDrawing(ShaderTarget target, std::string* error) {
    renderer_ = UiRenderer::Create(target, error);
    return renderer_ != nullptr;
}

void UiSystem::DisableDrawing() { renderer_.reset(); }

void UiSystem::BeginFrame() {
    UiInput in;
    if (input_) {
        in = input_();
        if (in.screenWidth > 0 && in.screenHeight > 0) {
            width_ = in.screenWidth;
            height_ = in.screenHeight;
        }
    }
    BuildFrame();
    if (input_) events_.Process(in.pointer, frame_);
}

const UiFrame& UiSystem::BuildFrame() {
    frame_.Build(world_, width_, height_);
    return frame_;
}

const UiDrawList& UiSystem::BuildDrawList() {
    BuildFrame();
    drawList_.Clear();
    frame_.BuildDrawList(drawList_);
    return drawList_;
}

void UiSystem::Render() {
    if (!renderer_) return;
    BuildDrawList();
    renderer_->Draw(drawList_, width_, height_);
}

}  // namespace pl
