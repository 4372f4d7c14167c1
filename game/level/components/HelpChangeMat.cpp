/*
 * Start gives this object's mesh renderer the shared material of its parent's renderer, once; if
 * the parent or either renderer is absent, it logs a warning and leaves the material as it was.
 */
#include "level/components/HelpChangeMat.h"

#include "base/Log.h"
#include "render/MeshRenderer.h"
#include "scene/GameObject.h"
#include "scene/Transform.h"

namespace plumbline {

void HelpChangeMat::Start() {
    auto* own = GetComponent<pl::MeshRenderer>();
    pl::Transform* parent = transform().parent();
    auto* theirs = parent ? parent->gameObject().GetComponent<pl::MeshRenderer>() : nullptr;
    if (!own || !theirs) {
        pl::log::Warn("HelpChangeMat on '{}': needs a mesh renderer on it and on its parent", gameObject().name());
        return;
    }
    own->SetSharedMaterial(theirs->sharedMaterial());
}

}  // namespace plumbline
