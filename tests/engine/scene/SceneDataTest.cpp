/*
 * Checks how scene, template and layer YAML turns into live objects, and how errors in it are
 * reported. Good data goes through World's loader and is read back from a Holder, which has a
 * field of each kind under test. Bad data must name its file, line and field and leave the world
 * as it was; validation instead gathers the problems of a file into a list. Read-ahead tests load
 * scenes from temporary roots after preloading them, and the last test compares scalar reading
 * with yaml-cpp's own conversion. Tests that set resource roots reset them at the end, since the
 * roots are shared.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <chrono>
#include <cmath>
#include <fstream>
#include <optional>

#include "TestComponents.h"
#include "scene/FieldCodec.h"
#include "scene/Layers.h"
#include "scene/Resources.h"
#include "scene/SceneLoader.h"

namespace pl::test {
namespace {

class SceneData : public ::testing::Test {
protected:
    // Layer names are shared state, so they are reset before each test; slot 8 is then named
    // because the good scene refers to that layer by name.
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
    // Angry has no value of its own and follows Happy = 4, so it is 5; a loader that stored the
    // member's position would give 2.
    EXPECT_EQ(static_cast<int>(h->mood), 5);
    EXPECT_EQ(h->offset, Vec3(1, 0, -1));
    EXPECT_NEAR(QuatToEuler(h->turn).z, 90.f, 1e-3f);
    EXPECT_FLOAT_EQ(h->tint.r, 1.f);
    // The last two hex digits of "#ff000080" are the alpha: 0x80 is 128, out of 255.
    EXPECT_NEAR(h->tint.a, 128.f / 255.f, 1e-6f);
    EXPECT_EQ(h->numbers, (std::vector<int>{1, 2, 3}));
    GameObject* car = w.Find("Car");
    EXPECT_EQ(h->target.Get(), car);
    EXPECT_EQ(h->anchor.Get(), &w.Find("Root")->transform());
    // The data names just the object; the field's type, Ref<Probe>, decides that the reference
    // ends at that object's Probe.
    EXPECT_EQ(h->probe.Get(), car->GetComponent<Probe>());
    ASSERT_EQ(h->list.size(), 3u);
    EXPECT_EQ(h->list[0].Get(), &car->transform());
    // A null element keeps its place as an empty reference, which is why the list still has 3
    // entries.
    EXPECT_FALSE(h->list[2]);
    EXPECT_FLOAT_EQ(h->curve.Evaluate(1.f), 2.f);
    EXPECT_EQ(car->tag(), "Player");
    EXPECT_EQ(car->layer(), 8);
    EXPECT_NEAR(car->transform().localEulerAngles().y, 90.f, 1e-3f);
    // InvokeMethod looks up the name given in Describe and returns whether a call was made.
    // "Reset" therefore runs ResetCount, and an unknown name gives false.
    EXPECT_TRUE(h->InvokeMethod("OnClickBtn", 3));
    EXPECT_EQ(h->lastArg, 3);
    EXPECT_TRUE(h->InvokeMethod("Reset"));
    EXPECT_EQ(h->count, 0);
    EXPECT_FALSE(h->InvokeMethod("NoSuchMethod"));
    EXPECT_TRUE(h->InvokeMethod("SetMood", 4)) << "an enum parameter takes its int value";
    EXPECT_EQ(h->mood, Mood::Happy);
    // Passing an enum member by name is refused here, although scene data may spell it that way;
    // mood stays as it was.
    EXPECT_FALSE(h->InvokeMethod("SetMood", std::string("Happy")));
}

// One malformed scene and the error it must give. The line counts from 1, an empty field means
// that the message has no field part, and says is a piece of text that must occur somewhere in it.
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
    // Keys that are not names: yaml-cpp would throw on reading them as strings.
    {"list as scene key", "[]:", 1, "", "a key must be a name, not a list"},
    {"map as object key", "objects:\n  - name: A\n    {x: 1}: 2\n", 3, "", "a key must be a name, not a map"},
    {"list as component type", "objects:\n  - name: A\n    components:\n      - [Holder]: {}\n", 4, "", "not a list"},
    {"list as field name", "objects:\n  - name: A\n    components:\n      - Holder: {count: 2, [1]: 2}\n", 4, "", "not a list"},
    {"not a finite number", "objects:\n  - name: A\n    components:\n      - Holder: {speed: .nan}\n", 4, "speed", "finite"},
    {"below its range", "objects:\n  - name: A\n    components:\n      - Holder:\n          weight: -2\n", 5, "weight", "must be at least 0"},
    {"x and y of a laid-out object", "objects:\n  - name: A\n    position: [5, 0, 0]\n    components: [Placer: {}]\n", 3,
     "position", "anchoredPosition"},
};

TEST_F(SceneData, MalformedFilesNameFileLineAndField) {
    for (const BadCase& c : kBad) {
        auto err = w.LoadSceneFromText(c.yaml, "levels/bad.yaml", "Bad");
        ASSERT_TRUE(err) << c.name;
        // For the "unknown field" case this builds "levels/bad.yaml:5: field 'cont': ". The rfind
        // from position 0 below succeeds only if the message starts with exactly that.
        std::string expectHead = "levels/bad.yaml:" + std::to_string(c.line) + ": ";
        if (*c.field) expectHead += std::string("field '") + c.field + "': ";
        EXPECT_EQ(err->rfind(expectHead, 0), 0u) << c.name << ": " << *err;
        EXPECT_NE(err->find(c.says), std::string::npos) << c.name << ": " << *err;
        // The cases share one World, so anything left by one failed load would also show up in the
        // next.
        EXPECT_EQ(w.objectCount(), 0u) << c.name << ": a failed load leaves nothing behind";
    }
}

TEST_F(SceneData, RangesAndPlacementAcceptWhatIsValid) {
    const char* scene = R"(
objects:
  - name: A
    position: [0, 0, 2]
    components:
      - Placer: {}
      - Holder: {weight: 0}
)";
    // The accepted counterpart of two cases in kBad: x and y are 0 here where 5 was refused for a
    // Placer object, and a weight of 0 passes where -2 was refused.
    ASSERT_EQ(w.LoadSceneFromText(scene, "ok.yaml", "Ok"), std::nullopt);
    EXPECT_EQ(w.Find("A")->transform().localPosition().z, 2.f) << "a laid-out object still takes its z";
    EXPECT_EQ(w.Find("A")->GetComponent<Holder>()->weight, 0.f) << "the range's bound itself is valid";
}

TEST_F(SceneData, MalformedLayerFileNamesItsLine) {
    const std::string path = (std::filesystem::temp_directory_path() /
                              ("pl_layers_" + std::to_string(::getpid()) + ".yaml")).string();
    struct Case {
        const char* text;
        int line;
    };
    for (const Case& c : std::vector<Case>{{"layers:\n  8: [Sucker]\n", 2}, {"tags:\n  - Player\n  - {a: 1}\n", 3}}) {
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // LoadFile opens the path.
        std::ofstream(path, std::ios::trunc) << c.text;
        try {
            Layers::LoadFile(path);
            // Reached only if LoadFile did not throw, so a bad file that is accepted fails the
            // test instead of passing unnoticed.
            ADD_FAILURE() << c.text << " loaded";
        } catch (const DataError& e) {
            EXPECT_EQ(e.line(), c.line) << e.what();
        }
    }
    std::filesystem::remove(path);
}

// Validate reads on past each problem: every one of a file is reported, templates' included.
TEST_F(SceneData, ValidateReportsEveryProblemOfAFile) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("pl_validate_" + std::to_string(::getpid()));
    fs::create_directories(dir / "Templates");
    std::ofstream(dir / "Templates" / "Car.yaml") << "name: Car\nchildren:\n  - name: Wheel\n";
    const fs::path file = dir / "Bad.yaml";
    std::ofstream(file) << R"(objects:
  - name: Car
    components:
      - Holder: {weight: -1, count: lots}
  - name: Manager
    colour: red
    components:
      - Holder: {target: "@Carr", probe: "@Car"}
      - Nope: {}
    children:
      - name: Child
        layer: Nowhere
  - template: Car
    overrides:
      [Wheel]: {name: W}
      Tyre: {name: T}
)";
    Resources::SetRoots({dir.string()});
    std::vector<std::pair<int, std::string>> found;
    for (const DataError& e : SceneLoader::Validate(w, file.string(), false)) found.push_back({e.line(), e.field()});
    const std::vector<std::pair<int, std::string>> expected = {
        {4, "count"}, {4, "weight"}, {6, ""}, {9, ""}, {12, "layer"}, {15, "overrides"}, {16, "overrides"},
        {8, "target"}, {8, "probe"},
    };
    EXPECT_EQ(found, expected);
    EXPECT_EQ(w.objectCount(), 0u) << "validating keeps nothing";
    Resources::SetRoots({});
    fs::remove_all(dir);
}

// A scene read ahead (while the scene before it still plays) loads as its file is at the load:
// a file changed since is read again, a broken one fails the load with its file and line and
// keeps the current scene, and a missing one is the load's to report.
TEST_F(SceneData, SceneReadAheadLoadsAsItsFileIsAtTheLoad) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("pl_read_ahead_" + std::to_string(::getpid()));
    fs::create_directories(dir / "Scenes");
    // Writes or replaces a scene file under the root and returns its path. The stream is a
    // temporary, so the file is complete before the caller preloads or loads it.
    auto write = [&](const char* name, const char* text) {
        std::ofstream(dir / "Scenes" / (std::string(name) + ".yaml")) << text;
        return dir / "Scenes" / (std::string(name) + ".yaml");
    };
    Resources::SetRoots({dir.string()});
    write("Ahead", "objects:\n  - name: First\n");
    w.PreloadScene("Ahead");
    EXPECT_TRUE(w.ScenePreloaded("Ahead"));
    ASSERT_EQ(w.LoadSceneNow("Ahead"), std::nullopt);
    EXPECT_NE(w.Find("First"), nullptr);

    const fs::path later = write("Later", "objects:\n  - name: Old\n");
    w.PreloadScene("Later");
    write("Later", "objects:\n  - name: New\n");
    // Both versions have the same length and may be written within one tick of the file clock, so
    // the time is moved on by two seconds to make the change visible.
    fs::last_write_time(later, fs::last_write_time(later) + std::chrono::seconds(2));
    ASSERT_EQ(w.LoadSceneNow("Later"), std::nullopt);
    EXPECT_NE(w.Find("New"), nullptr);
    EXPECT_EQ(w.Find("Old"), nullptr);

    write("Broken", "objects:\n  - name: [\n");
    // The preload reports nothing itself; the syntax error comes out of LoadSceneNow, and the
    // scene loaded before it stays current.
    w.PreloadScene("Broken");
    const auto err = w.LoadSceneNow("Broken");
    ASSERT_TRUE(err.has_value());
    EXPECT_NE(err->find("Broken.yaml:"), std::string::npos) << *err;
    EXPECT_EQ(w.sceneName(), "Later");
    EXPECT_NE(w.Find("New"), nullptr);

    // The templates a scene names are read ahead with it; a broken one is still the load's to report.
    fs::create_directories(dir / "Templates");
    // The crate itself names a second template, so the load has to follow the chain from scene to
    // crate to lid, giving the path Crate/Lid.
    std::ofstream(dir / "Templates" / "AheadCrate.yaml") << "name: Crate\nchildren:\n  - template: AheadLid\n";
    std::ofstream(dir / "Templates" / "AheadLid.yaml") << "name: Lid\n";
    std::ofstream(dir / "Templates" / "AheadBroken.yaml") << "name: [\n";
    write("WithTemplates", "objects:\n  - template: AheadCrate\n");
    w.PreloadScene("WithTemplates");
    ASSERT_EQ(w.LoadSceneNow("WithTemplates"), std::nullopt);
    EXPECT_NE(w.Find("Crate/Lid"), nullptr);
    write("WithBroken", "objects:\n  - template: AheadBroken\n");
    w.PreloadScene("WithBroken");
    const auto brokenTemplate = w.LoadSceneNow("WithBroken");
    ASSERT_TRUE(brokenTemplate.has_value());
    // The error names the template's file, not the scene that uses it.
    EXPECT_NE(brokenTemplate->find("AheadBroken.yaml:"), std::string::npos) << *brokenTemplate;
    EXPECT_EQ(w.sceneName(), "WithTemplates");

    // No such file exists: the preload passes quietly, the scene does not count as preloaded, and
    // the load returns the error.
    w.PreloadScene("Nowhere");
    EXPECT_FALSE(w.ScenePreloaded("Nowhere"));
    EXPECT_TRUE(w.LoadSceneNow("Nowhere").has_value());
    Resources::SetRoots({});
    fs::remove_all(dir);
}


// Numbers are read without yaml-cpp's stream where they are plain decimals; every form must still
// read as yaml-cpp reads it (octal and hex integers, a leading '+', overflow refused).
TEST(ScalarRead, NumbersReadAsYamlCppReadsThem) {
    World w;
    LoadContext ctx(w, "numbers.yaml");
    // The second argument only selects T, and its value is not used. A DataError becomes nullopt,
    // so a refusal can be compared like a value.
    auto read = [&]<class T>(const std::string& text, T) -> std::optional<T> {
        try {
            return ReadScalar<T>(YAML::Load(text), ctx, "a number");
        } catch (const DataError&) {
            return std::nullopt;
        }
    };
    // The reference result, straight from yaml-cpp. Infinity and NaN are turned into nullopt
    // because scene data refuses numbers that are not finite; this also keeps NaN, which is
    // unequal to itself, out of the comparison.
    auto yaml = []<class T>(const std::string& text, T) -> std::optional<T> {
        T v{};
        if (!YAML::convert<T>::decode(YAML::Load(text), v)) return std::nullopt;
        if constexpr (std::is_floating_point_v<T>)
            if (!std::isfinite(v)) return std::nullopt;
        return v;
    };
    // Each text is read as float and as double, since the answer may differ: 1e60 is beyond
    // float's range but fits a double, and 1e-60 is too small for a float.
    const char* const floats[] = {"0", "-0", "12", "-0.25", "0.1", "1.", ".5", "-.5", "1e3", "2.5E-2", "+1.5",
                                  "1e60", "1e-60", "3.4028235e38", "1.5x", "-", ".", "abc", ".inf", "-.nan", "0x10"};
    for (const char* f : floats) {
        SCOPED_TRACE(f);
        EXPECT_EQ(read(std::string(f), 0.f), yaml(std::string(f), 0.f));
        EXPECT_EQ(read(std::string(f), 0.0), yaml(std::string(f), 0.0));
    }
    // 2147483647 is the largest 32-bit int; the next value, 2147483648, fits only the long long
    // reading. 010 is octal for 8, while 08 holds a digit that octal does not have.
    const char* const ints[] = {"0", "-0", "7", "-42", "010", "0x1F", "+3", "2147483647", "2147483648", "1.5", "08"};
    for (const char* i : ints) {
        SCOPED_TRACE(i);
        EXPECT_EQ(read(std::string(i), 0), yaml(std::string(i), 0));
        EXPECT_EQ(read(std::string(i), 0LL), yaml(std::string(i), 0LL));
    }
}

}  // namespace
}  // namespace pl::test
