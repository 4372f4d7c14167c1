/*
 * Checks when a World calls the lifecycle methods of its components, by comparing the shared
 * journal with an exact list of entries. Adding a component to an active object wakes it at once,
 * while Start and Update wait for a frame, and destruction waits for the end of one. Further tests
 * cover inactive branches, disabled components, objects created in the middle of a frame, and
 * scene loads that replace, keep or fail. Because the journal is global, tests clear it before the
 * step they want to observe.
 */
#include <gtest/gtest.h>

#include "TestComponents.h"

namespace pl::test {
namespace {

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterTestComponents();
        Journal().clear();
    }
    World w;
};

// Clears the whole journal, including entries of other probes, so call it before the steps under
// test. The label is set after the wake, so later entries carry it.
Probe* AddProbe(GameObject* g, const std::string& label) {
    auto* p = g->AddComponent<Probe>();
    // AddComponent wakes at once; relabel and rewrite the journal entries it wrote.
    Journal().clear();
    p->label = label;
    return p;
}

TEST_F(LifecycleTest, OrderForActiveObjectAcrossFrames) {
    GameObject* g = w.CreateObject("a");
    auto* p = g->AddComponent<Probe>();
    EXPECT_EQ(Journal(), (std::vector<std::string>{"p.Awake", "p.OnEnable"}));
    Frame(w);
    Frame(w);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"p.Awake", "p.OnEnable", "p.Start", "p.Update", "p.Update"}));
    Journal().clear();
    w.Destroy(g);
    EXPECT_EQ(Journal().size(), 0u) << "destroy is deferred to the end of the frame";
    Ref<Probe> ref(p);
    Frame(w);
    // The doomed object still gets its Update in this frame, as the destroy is carried out in
    // EndFrame after the update passes.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"p.Update", "p.OnDisable", "p.OnDestroy"}));
    EXPECT_FALSE(ref) << "a reference reads empty once its target is gone";
}

TEST_F(LifecycleTest, InactiveObjectWakesOnFirstActivation) {
    GameObject* parent = w.CreateObject("parent");
    parent->SetActive(false);
    GameObject* child = w.CreateObject("child", &parent->transform());
    auto* p = child->AddComponent<Probe>();
    EXPECT_TRUE(Journal().empty()) << "no Awake while the branch is inactive";
    EXPECT_FALSE(p->awoken());
    parent->SetActive(true);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"p.Awake", "p.OnEnable"}));
    Frame(w);
    parent->SetActive(false);
    parent->SetActive(true);
    Frame(w);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"p.Awake", "p.OnEnable", "p.Start", "p.Update", "p.OnDisable",
                                                   "p.OnEnable", "p.Update"}))
        << "Awake and Start run once; OnEnable on every activation";
}

TEST_F(LifecycleTest, DisabledComponentSkipsUpdateAndStart) {
    GameObject* g = w.CreateObject("a");
    Probe* p = AddProbe(g, "q");
    p->SetEnabled(false);
    Frame(w);
    // OnDisable comes at once from SetEnabled; the frame adds nothing, and Start stays pending
    // until the component is enabled again.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"q.OnDisable"}));
    Journal().clear();
    p->SetEnabled(true);
    Frame(w);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"q.OnEnable", "q.Start", "q.Update"}));
}

TEST_F(LifecycleTest, ObjectCreatedInStartStartsAndUpdatesInTheSameFrame) {
    GameObject* g = w.CreateObject("s");
    g->AddComponent<Spawner>();
    Frame(w);
    // The spawned probe wakes inside AddComponent, right after the spawner's own entry, and the
    // same frame then starts and updates it.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"spawner.Start", "p.Awake", "p.OnEnable", "p.Start", "p.Update"}));
}

// Creates one probe from its first Update; without the done flag each frame would add another and
// the journal would keep growing.
class UpdateSpawner : public Component {
    PL_COMPONENT(UpdateSpawner)
public:
    bool done = false;
    void Update() override {
        if (done) return;
        done = true;
        world().CreateObject("late")->AddComponent<Probe>();
    }
};

TEST_F(LifecycleTest, ObjectCreatedInUpdateStartsNextFrame) {
    w.CreateObject("u")->AddComponent<UpdateSpawner>();
    Frame(w);
    // The new probe woke during the update pass, but its Start and first Update wait for the next
    // frame.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"p.Awake", "p.OnEnable"}));
    Frame(w);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"p.Awake", "p.OnEnable", "p.Start", "p.Update"}));
}

TEST_F(LifecycleTest, DestroyedBranchCallsChildrenAndClearsRefs) {
    GameObject* a = w.CreateObject("a");
    GameObject* b = w.CreateObject("b", &a->transform());
    AddProbe(a, "a");
    AddProbe(b, "b");
    Journal().clear();
    Ref<GameObject> rb(b);
    w.Destroy(a);
    // EndFrame is called alone, so no Update entries come before the teardown.
    w.EndFrame();
    // The whole branch is disabled first, parent before child, and then destroyed in the same
    // order.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"a.OnDisable", "b.OnDisable", "a.OnDestroy", "b.OnDestroy"}));
    EXPECT_FALSE(rb);
    EXPECT_EQ(w.objectCount(), 0u);
}

TEST_F(LifecycleTest, ComponentWithoutUpdateIsDroppedFromPass) {
    GameObject* g = w.CreateObject("h");
    g->AddComponent<Holder>();
    Frame(w);
    Frame(w);  // the base Update marks it; compaction takes it out
    // Nothing observable beyond not crashing; the list size is internal. Destroying still works.
    w.Destroy(g);
    Frame(w);
    EXPECT_EQ(w.objectCount(), 0u);
}

const char* kSceneA = R"(
objects:
  - name: Keeper
    dontDestroyOnLoad: true
    components:
      - Probe: {label: keeper}
  - name: Local
    components:
      - Probe: {label: local}
)";
const char* kSceneB = R"(
objects:
  - name: Other
    components:
      - Probe: {label: other}
)";

TEST_F(LifecycleTest, PersistentObjectsSurviveSceneLoads) {
    // The load returns an optional error text, so a false value means success.
    ASSERT_FALSE(w.LoadSceneFromText(kSceneA, "a.yaml", "A"));
    Frame(w);
    Ref<GameObject> keeper(w.Find("Keeper"));
    Ref<GameObject> local(w.Find("Local"));
    Journal().clear();
    ASSERT_FALSE(w.LoadSceneFromText(kSceneB, "b.yaml", "B"));
    EXPECT_TRUE(keeper);
    EXPECT_FALSE(local);
    EXPECT_EQ(w.sceneName(), "B");
    // The keeper leaves no entries: it is neither torn down nor woken again. The old scene's local
    // object is gone before the new scene wakes.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"local.OnDisable", "local.OnDestroy", "other.Awake", "other.OnEnable"}));
    Frame(w);
    EXPECT_NE(w.Find("Other"), nullptr);
    EXPECT_NE(w.Find("Keeper"), nullptr);
}

TEST_F(LifecycleTest, FailedLoadKeepsCurrentSceneAndWakesNothing) {
    ASSERT_FALSE(w.LoadSceneFromText(kSceneB, "b.yaml", "B"));
    Journal().clear();
    // Probe has no field named nope, so the load fails, and the object X that was being read must
    // not show up in the world.
    auto err = w.LoadSceneFromText("objects:\n  - name: X\n    components:\n      - Probe: {nope: 1}\n", "bad.yaml", "Bad");
    ASSERT_TRUE(err);
    EXPECT_TRUE(Journal().empty());
    EXPECT_EQ(w.sceneName(), "B");
    EXPECT_NE(w.Find("Other"), nullptr);
    EXPECT_EQ(w.Find("X"), nullptr);
}

}  // namespace
}  // namespace pl::test
