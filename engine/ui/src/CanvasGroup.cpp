/*
 * Decides whether an object may take input: a single enabled group with interactable off, on the
 * object or on any ancestor, refuses it, and no group further down can allow it again.
 */
#include "ui/CanvasGroup.h"

#include "scene/Reflect.h"

namespace pl {

void CanvasGroup::Describe(Reflect& r) {
    r.Field("alpha", alpha, FieldRange::Within(0, 1));
    r.Field("interactable", interactable);
    r.Field("blocksRaycasts", blocksRaycasts);
}

bool CanvasGroup::AllowsInteraction(const GameObject& go) {
    for (const Transform* t = &go.transform(); t; t = t->parent()) {
        std::vector<CanvasGroup*> groups;
        t->gameObject().GetComponents(groups);
        for (const CanvasGroup* g : groups)
            if (g->enabled() && !g->interactable) return false;
    }
    return true;
}

}  // namespace pl
