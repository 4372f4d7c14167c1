/*
 * Loads small scenes into a World and checks the copies made from a live object and from template
 * files. The clone test looks at which references move to the copy and which stay. The template
 * test writes YAML files to a temporary directory, points Resources at it, and layers scene data
 * over template data. Both tests start from SetUp, which registers the component types that the
 * YAML names and empties the shared journal.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "TestComponents.h"
#include "scene/Resources.h"

namespace pl::test {
namespace {

class InstantiateTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterTestComponents();
        Journal().clear();
    }
    World w;
};

TEST_F(InstantiateTest, CloneRemapsReferencesInsideBranchAndKeepsOutsideOnes) {
    const char* scene = R"(
objects:
  - name: Outside
  - name: Load
    position: [5, 0, 0]
    components:
      - Holder: {count: 9, target: "@Outside", anchor: "@Load/Corner", probe: "@Load/Corner", list: ["@Load", "@Outside"]}
    children:
      - name: Corner
        position: [1, 0, 0]
        components:
          - Probe: {label: corner}
)";
    ASSERT_EQ(w.LoadSceneFromText(scene, "s.yaml", "S"), std::nullopt);
    GameObject* load = w.Find("Load");
    // The load has already woken the original corner Probe; without this clear its entries would
    // mix with those of the copy checked below.
    Journal().clear();
    GameObject* copy = w.Instantiate(*load);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name(), "Load(Clone)");
    auto* h = copy->GetComponent<Holder>();
    EXPECT_EQ(h->count, 9);
    Transform* corner = copy->transform().Find("Corner");
    ASSERT_NE(corner, nullptr);
    EXPECT_EQ(h->anchor.Get(), corner) << "reference inside the branch points at the copy";
    EXPECT_EQ(h->probe.Get(), corner->gameObject().GetComponent<Probe>());
    EXPECT_EQ(h->target.Get(), w.Find("Outside")) << "reference outside the branch is kept";
    EXPECT_EQ(h->list[0].Get(), &copy->transform());
    EXPECT_EQ(h->list[1].Get(), &w.Find("Outside")->transform());
    EXPECT_EQ(copy->transform().position(), Vec3(5, 0, 0));
    // The parent's (5, 0, 0) plus the corner's local (1, 0, 0) gives world x = 6.
    EXPECT_EQ(corner->position(), Vec3(6, 0, 0));
    EXPECT_EQ(Journal(), (std::vector<std::string>{"corner.Awake", "corner.OnEnable"}));
}

TEST_F(InstantiateTest, TemplateWithOverridesAndNestedTemplate) {
    namespace fs = std::filesystem;
    // The process id keeps test processes that run at the same time out of each other's directory.
    fs::path dir = fs::temp_directory_path() / ("pl_tpl_" + std::to_string(::getpid()));
    fs::create_directories(dir / "Templates");
    std::ofstream(dir / "Templates" / "Wheel.yaml") << "name: Wheel\ncomponents:\n  - Probe: {label: wheel}\n";
    std::ofstream(dir / "Templates" / "Car.yaml") << R"(
name: Car
components:
  - Holder: {count: 4, anchor: "@Car/Body"}
children:
  - name: Body
  - template: Wheel
    position: [1, 0, 0]
)";
    Resources::SetRoots({dir.string()});
    const char* scene = R"(
objects:
  - template: Car
    name: RedCar
    position: [0, 3, 0]
    components:
      - Holder: {count: 6}
    overrides:
      Wheel:
        components:
          - Probe: {label: front}
)";
    ASSERT_EQ(w.LoadSceneFromText(scene, "s.yaml", "S"), std::nullopt);
    GameObject* car = w.Find("RedCar");
    ASSERT_NE(car, nullptr);
    auto* h = car->GetComponent<Holder>();
    // The scene's 6 replaces the template's 4, while the anchor, which the scene does not mention,
    // stays as the template set it.
    EXPECT_EQ(h->count, 6);
    EXPECT_EQ(h->anchor.Get(), car->transform().Find("Body")) << "template refs resolve inside the template";
    Transform* wheel = car->transform().Find("Wheel");
    ASSERT_NE(wheel, nullptr);
    EXPECT_EQ(wheel->gameObject().GetComponent<Probe>()->label, "front");
    EXPECT_EQ(wheel->position(), Vec3(1, 3, 0));
    GameObject* another = w.InstantiateTemplate("Car");
    ASSERT_NE(another, nullptr);
    // The overrides belonged to RedCar alone: a new instance still has the template's 4.
    EXPECT_EQ(another->GetComponent<Holder>()->count, 4);
    EXPECT_EQ(w.InstantiateTemplate("Nothing"), nullptr);
    // The roots are set on the class, not on the World, so they would outlast this test and point
    // at a removed directory.
    Resources::SetRoots({});
    fs::remove_all(dir);
}

}  // namespace
}  // namespace pl::test
