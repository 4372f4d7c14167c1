/*
 * Keeps an object's components and its active state, and passes changes of either on to the World,
 * which runs the lifecycle. An object counts as active only if it and all its ancestors are
 * switched on.
 */
#include "scene/GameObject.h"

#include "base/Log.h"
#include "scene/ComponentRegistry.h"
#include "scene/World.h"

namespace pl {

GameObject::GameObject(World& world, std::string name) : world_(&world), name_(std::move(name)) {
    // The transform is a member that never goes through Attach, so its owner and woken state are
    // set here.
    transform_.owner_ = this;
    transform_.awoken_ = true;
}

GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
    for (const Transform* t = &transform_; t; t = t->parent())
        if (!t->gameObject().activeSelf_) return false;
    return true;
}

void GameObject::SetActive(bool on) {
    if (activeSelf_ == on) return;
    // Under an inactive parent the branch stays inactive either way, so the switch is stored and
    // nothing wakes or sleeps.
    const bool parentActive = !transform_.parent() || transform_.parent()->gameObject().activeInHierarchy();
    activeSelf_ = on;
    if (parentActive) PropagateActive(on);
}

void GameObject::PropagateActive(bool becameActive) {
    if (becameActive) world_->WakeBranch(this);
    else world_->SleepBranch(this);
}

Component* GameObject::AddComponent(const std::string& typeName) {
    auto c = ComponentRegistry::Instance().Create(typeName);
    if (!c) {
        log::Error("AddComponent: no component type named '{}'", typeName);
        return nullptr;
    }
    return Attach(std::move(c));
}

Component* GameObject::Attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    // The owner must be set before the World is told, since transform() and world() dereference
    // it.
    raw->owner_ = this;
    components_.push_back(std::move(c));
    world_->OnComponentAttached(raw);
    return raw;
}

Component* GameObject::GetComponentByName(std::string_view typeName) const {
    // The transform is not in components_, so it is answered separately.
    if (typeName == Transform::kTypeName) return const_cast<Transform*>(&transform_);
    for (auto& c : components_)
        if (!c->destroyPending_ && typeName == c->TypeName()) return c.get();
    return nullptr;
}

}  // namespace pl
