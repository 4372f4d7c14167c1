/*
 * Creates components by type name from factories kept in one registry, which is built on first
 * use.
 */
#include "scene/ComponentRegistry.h"

namespace pl {

ComponentRegistry& ComponentRegistry::Instance() {
    static ComponentRegistry r;
    return r;
}

// An unregistered name gives null and no message; the caller reports it, as
// GameObject::AddComponent does.
std::unique_ptr<Component> ComponentRegistry::Create(std::string_view name) const {
    auto it = factories_.find(name);
    return it == factories_.end() ? nullptr : it->second();
}

bool ComponentRegistry::Has(std::string_view name) const { return factories_.find(name) != factories_.end(); }

std::vector<std::string> ComponentRegistry::Names() const {
    std::vector<std::string> out;
    for (auto& [n, f] : factories_) out.push_back(n);
    return out;
}

void RegisterSceneComponents() {}

}  // namespace pl
