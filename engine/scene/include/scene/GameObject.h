/*
 * Implements a scene node that holds its Transform by value and owns its other components. The
 * tree itself lives in the transforms: the searches here move between objects through children()
 * and parent(), then look at each object's component list. Typed lookups use dynamic_cast, so a
 * base class finds its derived components, and they pass over components waiting to be destroyed.
 * Component's own lookup templates are defined at the end because they need the complete
 * GameObject.
 */
#pragma once
// A named node of the scene tree: tag, layer, active flag, a Transform and components.
#include <memory>
#include <string>
#include <vector>

#include "base/Object.h"
#include "scene/Component.h"
#include "scene/Transform.h"

namespace pl {

class World;

class GameObject : public Object {
public:
    GameObject(World& world, std::string name);
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string n) { name_ = std::move(n); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string t) { tag_ = std::move(t); }
    bool CompareTag(std::string_view t) const { return tag_ == t; }
    int layer() const { return layer_; }
    void SetLayer(int l) { layer_ = l; }

    // This object's own flag alone; the child searches test activeInHierarchy() instead.
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    // Activates or deactivates; components of the branch get OnEnable / OnDisable.
    void SetActive(bool on);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    World& world() const { return *world_; }

    // Adds a component; it wakes at once when the object is active.
    template <class T> T* AddComponent() { return static_cast<T*>(Attach(std::make_unique<T>())); }
    // Adds a component of a registered type by name; nullptr when unknown.
    Component* AddComponent(const std::string& typeName);
    // Takes ownership. AddComponent<T>() casts the result straight to T*, so this must return the
    // very component it was given.
    Component* Attach(std::unique_ptr<Component> c);

    template <class T> T* GetComponent() const;
    // Appends to `out` without clearing it, so results from several objects can be gathered in one
    // list.
    template <class T> void GetComponents(std::vector<T*>& out) const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    template <class T> T* GetComponentInParent() const;
    Component* GetComponentByName(std::string_view typeName) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    int sceneId() const { return sceneId_; }
    bool destroyPending() const { return destroyPending_; }

private:
    friend class World;
    friend class Component;
    friend class Transform;
    void PropagateActive(bool becameActive);

    World* world_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool destroyPending_ = false;
    int sceneId_ = 0;
    Transform transform_;
    // Held by pointer, so a component keeps its address when the vector grows.
    std::vector<std::unique_ptr<Component>> components_;  // the transform is held apart
};

// ---- template definitions ----

template <class T>
T* GameObject::GetComponent() const {
    // The transform is not in components_, so the loop below could not find it. The const_cast
    // lets this const method return it as mutable, as it does other components.
    if constexpr (std::is_same_v<T, Transform>) {
        return const_cast<Transform*>(&transform_);
    } else {
        // With several matches, the first in list order wins.
        for (auto& c : components_)
            if (!c->destroyPending_)
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
}

template <class T>
void GameObject::GetComponents(std::vector<T*>& out) const {
    for (auto& c : components_)
        if (!c->destroyPending_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    // Tested again at every level of the recursion, so an inactive child is skipped with
    // everything below it.
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    // Depth first, with the object itself before its children: for children A (which has child B)
    // and C, the order is self, A, B, C.
    for (Transform* ch : transform_.children())
        if (T* t = ch->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    // Same walk and same activity rule as the single search, but it collects every match instead
    // of stopping at the first.
    if (!includeInactive && !activeInHierarchy()) return;
    GetComponents<T>(out);
    for (Transform* ch : transform_.children())
        ch->gameObject().GetComponentsInChildren<T>(out, includeInactive);
}

template <class T>
T* GameObject::GetComponentInParent() const {
    // Starts at this object, not its parent, and climbs until parent() is null. Inactive objects
    // are searched too.
    for (const Transform* t = &transform_; t; t = t->parent())
        if (T* c = t->gameObject().GetComponent<T>()) return c;
    return nullptr;
}

// These go through owner_ without a check, so they may only be called on a component that is
// attached to an object.
template <class T> T* Component::GetComponent() const { return owner_->GetComponent<T>(); }
template <class T> T* Component::GetComponentInChildren(bool inc) const { return owner_->GetComponentInChildren<T>(inc); }
template <class T> T* Component::GetComponentInParent() const { return owner_->GetComponentInParent<T>(); }

}  // namespace pl
