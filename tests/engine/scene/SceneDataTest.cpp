#include <gtest/gtest.h>

#include "TestComponents.h"
#include "scene/Layers.h"

namespace pl::test {
namespace {

class SceneData : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterTestComponents();
        Layers::Reset();
        Layers::SetName(8, "Sucker");
    }
    World w;
};

const char* kGood = R"(
objects:
  - name: Level
    children:
      - name: Car
        tag: Player
        layer: Sucker
        position: [1, 2, 3]
        rotation: [0, 90, 0]
        components:
          - Probe: {label: car}
      - name: Root
  - name: Manager
    components:
      - Holder:
          count: 7
          speed: 1.5
          flag: true
          text: "上车"
          mood: Angry
          offset: [1, 0, -1]
          turn: [0, 0, 90]
          tint: "#ff000080"
          numbers: [1, 2, 3]
          target: "@Level/Car"
          anchor: "@Level/Root"
          probe: "@Level/Car"
          list: ["@Level/Car", "@Level/Root", null]
          curve: [[0, 0], [1, 2]]
)";

TEST_F(SceneData, EveryFieldKindLoadsByName) {
    ASSERT_EQ(w.LoadSceneFromText(kGood, "good.yaml", "Good"), std::nullopt);
    auto* h = w.Find("Manager")->GetComponent<Holder>();
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->count, 7);
    EXPECT_FLOAT_EQ(h->speed, 1.5f);
    EXPECT_TRUE(h->flag);
    EXPECT_EQ(h->text, "上车");
    EXPECT_EQ(h->mood, Mood::Angry);
    EXPECT_EQ(static_cast<int>(h->mood), 5);
    EXPECT_EQ(h->offset, Vec3(1, 0, -1));
    EXPECT_NEAR(QuatToEuler(h->turn).z, 90.f, 1e-3f);
    EXPECT_FLOAT_EQ(h->tint.r, 1.f);
    EXPECT_NEAR(h->tint.a, 128.f / 255.f, 1e-6f);
    EXPECT_EQ(h->numbers, (std::vector<int>{1, 2, 3}));
    GameObject* car = w.Find("Car");
    EXPECT_EQ(h->target.Get(), car);
    EXPECT_EQ(h->anchor.Get(), &w.Find("Root")->transform());
    EXPECT_EQ(h->probe.Get(), car->GetComponent<Probe>());
    ASSERT_EQ(h->list.size(), 3u);
    EXPECT_EQ(h->list[0].Get(), &car->transform());
    EXPECT_FALSE(h->list[2]);
    EXPECT_FLOAT_EQ(h->curve.Evaluate(1.f), 2.f);
    EXPECT_EQ(car->tag(), "Player");
    EXPECT_EQ(car->layer(), 8);
    EXPECT_NEAR(car->transform().localEulerAngles().y, 90.f, 1e-3f);
    EXPECT_TRUE(h->InvokeMethod("OnClickBtn", 3));
    EXPECT_EQ(h->lastArg, 3);
    EXPECT_TRUE(h->InvokeMethod("Reset"));
    EXPECT_EQ(h->count, 0);
    EXPECT_FALSE(h->InvokeMethod("NoSuchMethod"));
    EXPECT_TRUE(h->InvokeMethod("SetMood", 4)) << "an enum parameter takes its int value";
    EXPECT_EQ(h->mood, Mood::Happy);
    EXPECT_FALSE(h->InvokeMethod("SetMood", std::string("Happy")));
}

struct BadCase {
    const char* name;
    const char* yaml;
    int line;
    const char* field;
    const char* says;
};

const BadCase kBad[] = {
    {"syntax", "objects:\n  - name: [unclosed\n", 3, "", "YAML syntax error"},
    {"unknown component", "objects:\n  - name: A\n    components:\n      - Nope: {}\n", 4, "", "unknown component 'Nope'"},
    {"unknown field", "objects:\n  - name: A\n    components:\n      - Holder:\n          cont: 1\n", 5, "cont", "unknown field 'cont'"},
    {"wrong type", "objects:\n  - name: A\n    components:\n      - Holder:\n          count: many\n", 5, "count", "expected an integer"},
    {"bad enum", "objects:\n  - name: A\n    components:\n      - Holder: {mood: Sad}\n", 4, "mood", "unknown member 'Sad'"},
    {"short vector", "objects:\n  - name: A\n    components:\n      - Holder:\n          offset: [1, 2]\n", 5, "offset", "list of 3"},
    {"unresolved ref", "objects:\n  - name: A\n    components:\n      - Holder:\n          target: \"@Missing/Car\"\n", 5, "target", "unresolved reference"},
    {"ref to wrong component", "objects:\n  - name: A\n    components:\n      - Holder:\n          probe: \"@A\"\n", 5, "probe", "has no"},
    {"bad list element", "objects:\n  - name: A\n    components:\n      - Holder:\n          numbers: [1, x]\n", 5, "numbers[1]", "expected an integer"},
    {"unknown object key", "objects:\n  - name: A\n    colour: red\n", 3, "", "unknown object key 'colour'"},
    {"unknown layer", "objects:\n  - name: A\n    layer: Nowhere\n", 3, "layer", "unknown layer"},
    {"missing template", "objects:\n  - template: NoSuchThing\n", 2, "template", "no template named"},
};

TEST_F(SceneData, MalformedFilesNameFileLineAndField) {
    for (const BadCase& c : kBad) {
        auto err = w.LoadSceneFromText(c.yaml, "levels/bad.yaml", "Bad");
        ASSERT_TRUE(err) << c.name;
        std::string expectHead = "levels/bad.yaml:" + std::to_string(c.line) + ": ";
        if (*c.field) expectHead += std::string("field '") + c.field + "': ";
        EXPECT_EQ(err->rfind(expectHead, 0), 0u) << c.name << ": " << *err;
        EXPECT_NE(err->find(c.says), std::string::npos) << c.name << ": " << *err;
        EXPECT_EQ(w.objectCount(), 0u) << c.name << ": a failed load leaves nothing behind";
    }
}

}  // namespace
}  // namespace pl::test
