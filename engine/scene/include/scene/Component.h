#pragma once
// Behaviour attached to a GameObject. Lifecycle (driven by World):
//   Awake once when the object is first active; OnEnable on every activation; Start once before
//   the first Update; then Update / LateUpdate each frame and FixedUpdate each physics step;
//   OnDisable on deactivation; OnDestroy when destroyed after having woken.
// Components that do not override Update, LateUpdate or FixedUpdate are dropped from those
// passes after their first call, so idle components cost nothing per frame.
#include <string>
#include <variant>

#include "base/Object.h"

namespace pl {

class GameObject;
class Transform;
class Reflect;
class World;
class Collider;   // physics
class Collision;  // physics

// The single argument a method bound from data may take.
using MethodArg = std::variant<std::monostate, int, float, bool, std::string>;

class Component : public Object {
public:
    ~Component() override;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    World& world() const;

    bool enabled() const { return enabled_; }
    // Enables or disables this component; raises OnEnable / OnDisable when the object is active.
    void SetEnabled(bool on);
    // Enabled and on an object active in the hierarchy.
    bool isActiveAndEnabled() const;

    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent() const;

    // The registered type name, as scene data names it.
    virtual const char* TypeName() const = 0;
    // Declares fields and invokable methods by name (see Reflect).
    virtual void Describe(Reflect&) {}

    // Calls a method declared in Describe by name; false if there is none or the argument
    // does not fit its parameter.
    bool InvokeMethod(const std::string& name, const MethodArg& arg = {});
    bool HasMethod(const std::string& name);

    // Lifecycle messages.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update();
    virtual void LateUpdate();
    virtual void FixedUpdate();
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // Physics messages, delivered after the physics step.
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnCollisionEnter(Collision&) {}

    // Called when the object is deactivated or the component destroyed (not when the component
    // is merely disabled), so that routines it owns end with it.
    virtual void StopOwnedWork() {}
    // True for a component that sets its Transform's local x and y itself (UI layout), so that
    // scene data giving them in "position" is refused rather than lost.
    virtual bool PlacesItsObject() const { return false; }

    bool awoken() const { return awoken_; }
    bool started() const { return started_; }

private:
    friend class GameObject;
    friend class World;
    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable delivered and OnDisable not yet
    bool destroyPending_ = false;
    bool noUpdate_ = false, noLateUpdate_ = false, noFixedUpdate_ = false;
    bool inStartQueue_ = false;
};

}  // namespace pl

// Declares the type name a component is registered and named by in data.
#define PL_COMPONENT(Class)                                             \
public:                                                                 \
    static constexpr const char* kTypeName = #Class;                    \
    const char* TypeName() const override { return kTypeName; }         \
                                                                        \
private:
