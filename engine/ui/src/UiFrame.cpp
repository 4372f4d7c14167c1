/*
 * Walks the tree under each root canvas on Build, syncing rects, folding in group settings and
 * listing the enabled graphics in paint order. Raycast reads that list backwards and BuildDrawList
 * forwards, so both work from the tree as the last Build found it. The entries are raw pointers
 * and must not be used after their objects are gone.
 */
#include "ui/UiFrame.h"

#include "render/Rect.h"
#include "scene/World.h"
#include "ui/Button.h"
#include "ui/Canvas.h"
#include "ui/CanvasGroup.h"
#include "ui/Graphic.h"
#include "ui/RectTransform.h"
#include "ui/UiDrawList.h"

namespace pl {

void UiFrame::Build(World& world, int screenWidth, int screenHeight) {
    graphics_.clear();
    Canvas::SetScreenSize(screenWidth, screenHeight);
    canvases_ = Canvas::RootCanvases(world);
    for (Canvas* c : canvases_) {
        c->Apply();
        Visit(c->transform(), Rect{}, c, Group{1.f, true, true});
    }
}

// The group is passed by value, so a CanvasGroup affects this object and its descendants but not
// its siblings. An alpha of 0.5 inside another 0.5 gives 0.25.
void UiFrame::Visit(Transform& t, const Rect& parentRect, Canvas* canvas, Group group) {
    GameObject& go = t.gameObject();
    if (!go.activeSelf() || go.destroyPending()) return;
    Rect own{};
    if (auto* rt = go.GetComponent<RectTransform>()) own = rt->SyncWith(parentRect);

    const auto& comps = go.components();
    // Groups are folded in before any graphic is recorded, so the order of components on the
    // object does not matter.
    for (const auto& c : comps)
        if (auto* g = dynamic_cast<CanvasGroup*>(c.get()); g && g->enabled()) {
            group.alpha *= g->alpha;
            group.interactable = group.interactable && g->interactable;
            group.blocksRaycasts = group.blocksRaycasts && g->blocksRaycasts;
        }
    for (const auto& c : comps) {
        if (!c->enabled()) continue;
        if (auto* g = dynamic_cast<Graphic*>(c.get()))
            graphics_.push_back({g, canvas, group.alpha, group.blocksRaycasts});
        else if (auto* b = dynamic_cast<Button*>(c.get()))
            b->RefreshTint(group.interactable);
    }
    for (Transform* child : t.children()) Visit(*child, own, canvas, group);
}

Graphic* UiFrame::Raycast(Vec2 p) const {
    // Later entries paint on top, so the first hit from the end is the front one. Alpha is not
    // looked at: a fully faded graphic can still take the hit.
    for (auto it = graphics_.rbegin(); it != graphics_.rend(); ++it) {
        if (!it->blocksRaycasts || !it->graphic->raycastTarget) continue;
        if (it->graphic->ContainsScreenPoint(p)) return it->graphic;
    }
    return nullptr;
}

void UiFrame::BuildDrawList(UiDrawList& out) const {
    for (const UiFrameEntry& e : graphics_) {
        const GraphicContext ctx{e.canvas->scaleFactor, e.alpha};
        if (e.graphic->DrawColor(ctx).a <= 0.f) continue;
        e.graphic->BuildMesh(out, ctx);
    }
}

}  // namespace pl
