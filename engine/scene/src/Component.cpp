/*
 * Handles a component's enabled state and finds its fields and methods by name. Enabling runs
 * OnEnable and queues Start through the World, while name lookups pass a small visitor to the
 * component's own Describe. Most calls need an owner, which GameObject::Attach sets.
 */
#include "scene/Component.h"

#include "scene/GameObject.h"
#include "scene/Reflect.h"
#include "scene/World.h"

namespace pl {

Component::~Component() = default;

Transform& Component::transform() const { return owner_->transform(); }
World& Component::world() const { return owner_->world(); }

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroyPending_ && owner_ && owner_->activeInHierarchy();
}

void Component::SetEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    // Before waking, or under an inactive object, only the flag changes and no callback runs.
    if (!owner_ || !awoken_ || !owner_->activeInHierarchy()) return;
    if (on && !enabledCalled_) {
        // enabledCalled_ keeps OnEnable and OnDisable strictly paired. It is set before the
        // callback, so a SetEnabled(false) made inside OnEnable already sees it and runs
        // OnDisable.
        enabledCalled_ = true;
        OnEnable();
        if (!started_) owner_->world().QueueStart(this);
    } else if (!on && enabledCalled_) {
        enabledCalled_ = false;
        OnDisable();
    }
}

// The base passes only record that they were reached, which happens when a class has no override
// or its override calls the base.
void Component::Update() { noUpdate_ = true; }
void Component::LateUpdate() { noLateUpdate_ = true; }
void Component::FixedUpdate() { noFixedUpdate_ = true; }

namespace {
class MethodFinder : public ReflectVisitor {
public:
    explicit MethodFinder(const std::string& n) : name(n) {}
    void OnField(const char*, void*, const FieldOps&) override {}
    void OnMethod(const char* n, const MethodThunk& m) override {
        // The first method described under a name wins; later ones with the same name are ignored.
        if (!found && name == n) { thunk = m; found = true; }
    }
    bool Done() const override { return found; }
    // A reference, so the finder must not outlive the string it was given.
    const std::string& name;
    MethodThunk thunk;
    bool found = false;
};
}  // namespace

bool Component::InvokeMethod(const std::string& name, const MethodArg& arg) {
    MethodFinder f(name);
    Reflect r(f);
    Describe(r);
    // False means either that no such method exists or that the thunk itself returned false;
    // HasMethod tells the two apart.
    return f.found && f.thunk(*this, arg);
}

bool Component::HasMethod(const std::string& name) {
    MethodFinder f(name);
    Reflect r(f);
    Describe(r);
    return f.found;
}

namespace {
class FieldLister : public ReflectVisitor {
public:
    void OnField(const char* n, void*, const FieldOps& ops) override { out.emplace_back(n, ops.typeName); }
    std::vector<std::pair<std::string, std::string>> out;
};
}  // namespace

std::vector<std::pair<std::string, std::string>> ListFields(Component& c) {
    FieldLister l;
    Reflect r(l);
    c.Describe(r);
    return l.out;
}

}  // namespace pl
