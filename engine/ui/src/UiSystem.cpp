#include "ui/UiSystem.h"

#include <string>

#include "base/Log.h"
#include "render/Screen.h"
#include "scene/World.h"
#include "ui/Canvas.h"
#include "ui/Text.h"
#include "ui/UiRenderer.h"

namespace pl {

UiSystem::UiSystem(World& world, UiSystemOptions options) : world_(world), options_(options) {
    // Drawn runs rasterise the new scene's glyphs while the scene switch is under way, rather
    // than a few at a time in its frames (each one a glyph page upload mid-level).
    world_.sceneLoaded.Add(this, [this](const std::string&) {
        if (options_.gpu) PrepareText();
    });
}

UiSystem::~UiSystem() { world_.sceneLoaded.RemoveAll(this); }

namespace {
void PrepareBranch(Transform& t, float scale) {
    for (const auto& c : t.gameObject().components())
        if (auto* text = dynamic_cast<Text*>(c.get())) text->PrepareGlyphs(scale);
    for (Transform* child : t.children()) PrepareBranch(*child, scale);
}
}  // namespace

void UiSystem::PrepareText() {
    Canvas::SetScreenSize(screenWidth(), screenHeight());
    for (Canvas* c : Canvas::RootCanvases(world_)) {
        c->Apply();
        // Hidden panels too: they are what shows up later in the level.
        PrepareBranch(c->transform(), c->scaleFactor);
    }
}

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
