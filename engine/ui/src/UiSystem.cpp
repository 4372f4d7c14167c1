/*
 * Runs the UI of a world: BeginFrame rebuilds the UiFrame and feeds it the pointer, and Render
 * rebuilds it again and draws. Around a scene switch it also readies textures and glyphs: Prepare
 * holds the incoming textures, OnSceneLoaded settles which pages stay whole and prepares the text,
 * and the next EndFrame lets the held textures go. The gpu option gates the texture, glyph and
 * drawing work, while layout and input go on without it.
 */
#include "ui/UiSystem.h"

#include <algorithm>
#include <string>

#include "base/Log.h"
#include "render/Screen.h"
#include "render/Texture.h"
#include "scene/World.h"
#include "ui/Canvas.h"
#include "ui/RectTransform.h"
#include "ui/Text.h"
#include "ui/UiImage.h"
#include "ui/UiRenderer.h"

namespace pl {

UiSystem::UiSystem(World& world, UiSystemOptions options) : world_(world), options_(options) {
    world_.scenePreparing.Add(this, &UiSystem::Prepare);
    world_.sceneLoaded.Add(this, &UiSystem::OnSceneLoaded);
}

// The handlers are bound to this object's address, so they must be removed before it goes, and the
// world has to outlive it.
UiSystem::~UiSystem() {
    world_.scenePreparing.Remove(this, &UiSystem::Prepare);
    world_.sceneLoaded.Remove(this, &UiSystem::OnSceneLoaded);
}

void UiSystem::Prepare(const std::vector<GameObject*>& roots) {
    // Headless runs draw nothing, so they decode and hold nothing.
    if (!options_.gpu || rendererFailed_) return;
    Canvas::SetScreenSize(screenWidth(), screenHeight());
    std::vector<Canvas*> canvases;
    for (GameObject* root : roots) root->GetComponentsInChildren(canvases, true);
    std::erase_if(canvases, [](const Canvas* c) { return !c->isRootCanvas(); });
    // Scale factors have to be current before the next line judges pages by the size they are
    // shown at.
    for (Canvas* c : canvases) c->Apply();
    for (const auto& page : PagesNeededWhole(canvases)) NeedWhole(page);
    std::vector<UiImage*> images;
    for (GameObject* root : roots) root->GetComponentsInChildren(images, true);
    for (UiImage* image : images) {
        const Sprite* sprite = image->sprite.get();
        if (!sprite || !sprite->texture) continue;
        // Sprites can share a page, so each texture is prepared once. The reference in prepared_
        // then keeps it alive until EndFrame.
        if (std::find(prepared_.begin(), prepared_.end(), sprite->texture) != prepared_.end()) continue;
        sprite->texture->Prepare();
        prepared_.push_back(sprite->texture);
    }
}

std::shared_ptr<Texture> UiSystem::PageNeededWhole(const UiImage& image, float canvasScale) {
    const Sprite* sprite = image.sprite.get();
    if (!sprite || !sprite->texture || sprite->smooth || sprite->texture->halfSource().empty() ||
        sprite->size.x <= 0.f || sprite->size.y <= 0.f)
        return nullptr;
    const Rect r = RectTransform::Of(image.gameObject()).rect();
    // The axis enlarged more decides: a 100 x 50 sprite in a 120 x 40 rect at canvas scale 1.5
    // gives max(1.2, 0.8) * 1.5 = 1.8.
    const float shown = std::max(r.width / sprite->size.x, r.height / sprite->size.y) * canvasScale;
    return shown > kFullPageShown ? sprite->texture : nullptr;
}

std::vector<std::shared_ptr<Texture>> UiSystem::PagesNeededWhole(const std::vector<Canvas*>& canvases) {
    std::vector<std::shared_ptr<Texture>> pages;
    std::vector<UiImage*> images;
    for (Canvas* c : canvases) {
        images.clear();
        c->gameObject().GetComponentsInChildren(images, true);
        for (const UiImage* image : images)
            if (auto page = PageNeededWhole(*image, c->scaleFactor);
                page && std::find(pages.begin(), pages.end(), page) == pages.end())
                pages.push_back(std::move(page));
    }
    return pages;
}

void UiSystem::NeedWhole(const std::shared_ptr<Texture>& page) {
    // The flag on the page also keeps it from being listed twice in wholePages_.
    if (page->fullSizeNeeded()) return;
    page->SetFullSizeNeeded(true);
    wholePages_.push_back(page);
}

void UiSystem::OnSceneLoaded(const std::string&) {
    // Only marks the textures for release; they stay held until the next EndFrame, and so through
    // the rest of this handler.
    releasePrepared_ = !prepared_.empty();
    if (options_.gpu) {
        // The old scene is gone: its pages go back to half unless the new scene needs them whole.
        Canvas::SetScreenSize(screenWidth(), screenHeight());
        std::vector<Canvas*> canvases = Canvas::RootCanvases(world_);
        for (Canvas* c : canvases) c->Apply();
        std::vector<std::shared_ptr<Texture>> needed = PagesNeededWhole(canvases);
        // The old list is compared with the new one before being replaced, so a page needed by
        // both scenes does not drop to half in between.
        for (const auto& page : wholePages_)
            if (std::find(needed.begin(), needed.end(), page) == needed.end()) page->SetFullSizeNeeded(false);
        for (const auto& page : needed) page->SetFullSizeNeeded(true);
        wholePages_ = std::move(needed);
    }
    // Drawn runs rasterise the new scene's glyphs while the scene switch is under way, rather
    // than a few at a time in its frames (each one a glyph page upload mid-level).
    if (options_.gpu) PrepareText();
}

void UiSystem::EndFrame() {
    if (!releasePrepared_) return;
    releasePrepared_ = false;
    prepared_.clear();
}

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
    // Events are processed against frame_, so it is rebuilt first; otherwise the pointer would
    // meet the previous layout.
    BuildFrame();
    if (pointer_) events_.Process(pointer_(), frame_);
}

const UiFrame& UiSystem::BuildFrame() {
    frame_.Build(world_, screenWidth(), screenHeight());
    return frame_;
}

const UiDrawList& UiSystem::BuildDrawList() {
    // Built again even after BeginFrame, so changes made since then, by events or game code, show
    // in this draw.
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
            // The failure is remembered, so it is logged once and later calls return at the top
            // instead of trying again.
            rendererFailed_ = true;
            log::Error("ui system: {}", error);
            return;
        }
    }
    BuildDrawList();
    // Catches images that appeared or grew after the scene loaded. Pages added here stay whole
    // until a later scene load finds them no longer needed.
    for (const UiFrameEntry& e : frame_.graphics())
        if (const auto* image = dynamic_cast<const UiImage*>(e.graphic))
            if (auto page = PageNeededWhole(*image, e.canvas->scaleFactor)) NeedWhole(page);
    if (screenOverride_) renderer_->Draw(drawList_, screenWidth(), screenHeight());
    else renderer_->Draw(drawList_, screenWidth(), screenHeight(), Screen::viewX(), Screen::viewY());
}

void UiSystem::ReleaseGpu() {
    renderer_.reset();
    // Without this the next Render would find no renderer and create one again.
    options_.gpu = false;
}

}  // namespace pl
