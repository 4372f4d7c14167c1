#include "ui/UiSystem.h"

#include <string>

#include "base/Log.h"
#include "render/Screen.h"
#include "ui/UiRenderer.h"

namespace pl {

UiSystem::UiSystem(World& world, UiSystemOptions options) : world_(world), options_(options) {}

UiSystem::~UiSystem() = default;

int UiSystem::screenWidth() const { return screenOverride_ ? screenOverride_->width : Screen::width(); }
int UiSystem::screenHeight() const { return screenOverride_ ? screenOverride_->height : Screen::height(); }

void UiSystem::BeginFrame() {
    BuildFrame();
    if (pointer_) events_.Process(pointer_(), frame_);
}

const UiFrame& UiSystem::BuildFrame() {
    frame_.Build(world_, screenWidth(), screenHeight());
    return frame_;
}

const UiDrawList& UiSystem::BuildDrawList() {
    BuildFrame();
    drawList_.Clear();
    frame_.BuildDrawList(drawList_);
    return drawList_;
}

void UiSystem::Render() {
    if (!options_.gpu || rendererFailed_) return;
    if (!renderer_) {
        std::string error;
        renderer_ = UiRenderer::Create(options_.target, &error);
        if (!renderer_) {
            rendererFailed_ = true;
            log::Error("ui system: {}", error);
            return;
        }
    }
    BuildDrawList();
    if (screenOverride_) renderer_->Draw(drawList_, screenWidth(), screenHeight());
    else renderer_->Draw(drawList_, screenWidth(), screenHeight(), Screen::viewX(), Screen::viewY());
}

void UiSystem::ReleaseGpu() {
    renderer_.reset();
    options_.gpu = false;
}

}  // namespace pl
