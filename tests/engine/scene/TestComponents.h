/*
 * Gives the scene tests components whose behaviour can be observed from outside, plus the helpers
 * that drive them. Probe writes an entry for each lifecycle call it overrides, Holder exposes
 * fields and methods to scene data through Describe, and Spawner and Placer each exercise one
 * special case. A test registers the types, clears the journal, acts on a World, often through
 * Frame, and then compares entries or fields.
 */
#pragma once
// Small components that log their lifecycle into a shared journal.
#include <string>
#include <vector>

#include "scene/ComponentRegistry.h"
#include "scene/Enum.h"
#include "scene/GameObject.h"
#include "scene/Reflect.h"
#include "scene/World.h"

namespace pl::test {

// One vector shared by all callers in the program. Entries outlive a test, so fixtures that
// compare them clear it in SetUp.
inline std::vector<std::string>& Journal() {
    static std::vector<std::string> j;
    return j;
}

class Probe : public Component {
    PL_COMPONENT(Probe)
public:
    std::string label = "p";
    void Awake() override { Journal().push_back(label + ".Awake"); }
    void OnEnable() override { Journal().push_back(label + ".OnEnable"); }
    void Start() override { Journal().push_back(label + ".Start"); }
    void Update() override { Journal().push_back(label + ".Update"); }
    void OnDisable() override { Journal().push_back(label + ".OnDisable"); }
    void OnDestroy() override { Journal().push_back(label + ".OnDestroy"); }
    void Describe(Reflect& r) override { r.Field("label", label); }
};

// Angry continues from Happy and is 5, which leaves a gap after Calm = 0.
PL_ENUM(Mood, Calm, Happy = 4, Angry)

class Holder : public Component {
    PL_COMPONENT(Holder)
public:
    int count = 3;
    float speed = 0.8f;
    bool flag = false;
    std::string text;
    Mood mood = Mood::Calm;
    Vec3 offset{0};
    Quat turn{1, 0, 0, 0};
    Color tint;
    std::vector<int> numbers;
    Ref<GameObject> target;
    Ref<Transform> anchor;
    Ref<Probe> probe;
    std::vector<Ref<Transform>> list;
    AnimationCurve curve;
    float weight = 1;
    int lastArg = -1;
    void Describe(Reflect& r) override {
        r.Field("count", count);
        r.Field("speed", speed);
        r.Field("flag", flag);
        r.Field("text", text);
        r.Field("mood", mood);
        r.Field("offset", offset);
        r.Field("turn", turn);
        r.Field("tint", tint);
        r.Field("numbers", numbers);
        r.Field("target", target);
        r.Field("anchor", anchor);
        r.Field("probe", probe);
        r.Field("list", list);
        r.Field("curve", curve);
        // The bound is included: 0 loads, -2 is refused.
        r.Field("weight", weight, FieldRange::AtLeast(0));
        r.Method("OnClickBtn", &Holder::OnClickBtn);
        // The name seen by data differs from the C++ method: "Reset" runs ResetCount.
        r.Method("Reset", &Holder::ResetCount);
        r.Method("SetMood", &Holder::SetMood);
    }
    void SetMood(Mood m) { mood = m; }
    void OnClickBtn(int i) { lastArg = i; }
    void ResetCount() { count = 0; }
};

// Lays out its object itself, as a UI rect does: data may not give its x and y.
class Placer : public Component {
    PL_COMPONENT(Placer)
public:
    bool PlacesItsObject() const override { return true; }
};

// Instantiates a Probe-bearing object from inside Start.
class Spawner : public Component {
    PL_COMPONENT(Spawner)
public:
    void Start() override {
        Journal().push_back("spawner.Start");
        GameObject* g = world().CreateObject("spawned");
        auto* p = g->AddComponent<Probe>();
        (void)p;
    }
};

// Fixtures call this before each test, so the same types are registered repeatedly in one process.
// Scene data can name a component only once its type is registered.
inline void RegisterTestComponents() {
    auto& r = ComponentRegistry::Instance();
    r.Register<Probe>();
    r.Register<Holder>();
    r.Register<Spawner>();
    r.Register<Placer>();
}

// Runs one frame's lifecycle passes.
inline void Frame(World& w) {
    // EndFrame must stay last: it carries out the destroys requested earlier, so a destroyed
    // object still takes part in the passes before it.
    w.RunFixedUpdate();
    w.RunUpdate();
    w.RunLateUpdate();
    w.EndFrame();
}

}  // namespace pl::test
