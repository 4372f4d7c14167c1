/*
 * Finds a named object below a transform by recursing through its children; the starting
 * transform's own name is not compared.
 */
#include "core/StringManager.h"

#include "scene/GameObject.h"

namespace plumbline {

pl::Transform* StringManager::FindChildByName(const pl::Transform* parent, std::string_view name) {
    if (!parent) return nullptr;
    for (pl::Transform* child : parent->children()) {
        if (child->gameObject().name() == name) return child;
        if (pl::Transform* hit = FindChildByName(child, name)) return hit;
    }
    return nullptr;
}

}  // namespace plumbline
