/*
 * Feeds YAML text and files to PhysicsSettings and checks what comes out: the world numbers, the
 * layer collision matrix, and the DataError raised for malformed input. Parse takes the text, a
 * source name that shows up in error messages, and optionally a base whose layer names the text
 * can refer to. Load does the same job for a path.
 */
#include "physics/PhysicsSettings.h"

#include "scene/DataError.h"

#include <fstream>

#include <gtest/gtest.h>

namespace pl {
namespace {

// The ignoreCollisions list comes before the layers that name its entries, so its names can be
// resolved only once the whole text has been read. The pair [9, 9] gives a layer by number and
// turns off collisions within it, while layer 8 still collides with itself.
TEST(PhysicsSettings, ReadsWorldLayersAndIgnoredPairs) {
    const PhysicsSettings s = PhysicsSettings::Parse(R"(
gravity: [0, -20, 0]
fixedTimestep: 0.02
substeps: 2
solverIterations: 12
constraintIterations: 30
ignoreCollisions:
  - [Sucker, SuckerPos]
  - [9, 9]
layers:
  0: Default
  8: Sucker
  9: SuckerPos
)",
                                                     "Physics.yaml");
    EXPECT_EQ(s.world.gravity, Vec3(0, -20, 0));
    EXPECT_FLOAT_EQ(s.world.fixedStep, 0.02f);
    EXPECT_EQ(s.world.substeps, 2);
    EXPECT_EQ(s.world.solverIterations, 12);
    EXPECT_EQ(s.world.constraintIterations, 30);
    EXPECT_EQ(s.matrix.LayerIndex("SuckerPos"), 9);
    EXPECT_FALSE(s.matrix.ShouldCollide(8, 9));
    EXPECT_FALSE(s.matrix.ShouldCollide(9, 9));
    EXPECT_TRUE(s.matrix.ShouldCollide(8, 8));
}

TEST(PhysicsSettings, ParsesOverABaseThatAlreadyNamesTheLayers) {
    PhysicsSettings base;
    base.matrix.SetLayerName(12, "Car");
    base.matrix.SetLayerName(13, "Rope");
    const PhysicsSettings s = PhysicsSettings::Parse("ignoreCollisions:\n  - [Car, Rope]\n", "p.yaml", base);
    EXPECT_FALSE(s.matrix.ShouldCollide(12, 13));
    EXPECT_EQ(s.matrix.LayerName(12), "Car");
}

TEST(PhysicsSettings, EmptyTextGivesDefaults) {
    const PhysicsSettings s = PhysicsSettings::Parse("", "empty.yaml");
    EXPECT_EQ(s.world.gravity, DefaultWorldDef().gravity);
    EXPECT_EQ(s.matrix, CollisionMatrix());
}

TEST(PhysicsSettings, MalformedDataNamesSourceLineAndField) {
    struct Case {
        const char* text;
        const char* expected;  // part of the message
    };
    // The expected part pins the line, the field path or both. List positions count from zero, so
    // 'down' is gravity[1], while lines count from one. The last text breaks the YAML syntax
    // itself and is matched on the source name alone.
    const Case cases[] = {
        {"gravity: [0, -9.81]\n", "p.yaml:1: field 'gravity': expected a list of three numbers"},
        {"gravity: [0, down, 0]\n", "field 'gravity[1]': expected a number, got 'down'"},
        {"substeps: 0\n", "p.yaml:1: field 'substeps': must be at least 1"},
        {"layers:\n  40: Far\n", "p.yaml:2: field 'layers.40': layer index must be 0..31"},
        {"layers:\n  8: Default\n", "field 'layers.8': name 'Default' is already layer 0"},
        {"layers:\n  8: A\nignoreCollisions:\n  - [A, Missing]\n", "p.yaml:4: field 'ignoreCollisions[0]': unknown layer 'Missing'"},
        {"ignoreCollisions:\n  - [A]\n", "field 'ignoreCollisions[0]': expected a pair"},
        {"gravityy: [0, 0, 0]\n", "p.yaml:1: field 'gravityy': unknown setting"},
        {"layers: [a, b\n", "p.yaml:"},
    };
    for (const Case& c : cases) {
        try {
            PhysicsSettings::Parse(c.text, "p.yaml");
            ADD_FAILURE() << "no error for: " << c.text;
        } catch (const DataError& e) {
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos)
                << "message: " << e.what() << "\nexpected to contain: " << c.expected;
        }
    }
}

TEST(PhysicsSettings, LoadReportsMissingFileAndReadsProjectSettings) {
    EXPECT_THROW(PhysicsSettings::Load(std::string(PLUMBLINE_BINARY_DIR) + "/no-such.yaml"), DataError);
    const std::string path = std::string(PLUMBLINE_BINARY_DIR) + "/physics-settings-test.yaml";
    // The temporary stream closes at the end of this statement, so the text is on disk before Load
    // opens the file.
    std::ofstream(path) << "layers:\n  8: Sucker\n";
    EXPECT_EQ(PhysicsSettings::Load(path).matrix.LayerIndex("Sucker"), 8);
}

}  // namespace
}  // namespace pl
