// `--scene` with the game's boot-through option: a build-list scene other than the first opens
// the first one and waits to be handed over once; any other scene opens at once.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/App.h"

namespace pl {
namespace {

namespace fs = std::filesystem;

// Each test gets a small asset folder with three scene files, of which BuildList.yaml names only
// two. Boot comes first and Level later, while Sketch has a file but no place in the list, so the
// three cover every position a requested scene can have.
class BootSceneTest : public ::testing::Test {
protected:
    fs::path dir = fs::temp_directory_path() / ("pl_boot_" + std::to_string(::getpid()));
    void SetUp() override {
        fs::create_directories(dir / "assets" / "Scenes");
        std::ofstream(dir / "assets" / "Scenes" / "BuildList.yaml") << "scenes: [Boot, Level]\n";
        for (const char* s : {"Boot", "Level", "Sketch"})
            std::ofstream(dir / "assets" / "Scenes" / (std::string(s) + ".yaml")) << "objects: []\n";
    }
    void TearDown() override { fs::remove_all(dir); }

    struct Seen {
        std::string opened, handed, handedAgain;
    };
    // Runs the app for one headless frame and returns what the start callback saw. The open
    // scene's name and both takes are recorded inside onStarted, while the world is loaded; the
    // second take shows whether the first one used up the request.
    Seen Start(const std::string& scene, bool bootThrough) {
        App app("Plumbline", "test");
        app.SetBootThroughFirstScene(bootThrough);
        Seen seen;
        app.onStarted = [&](App& a) {
            seen.opened = a.world().sceneName();
            seen.handed = a.TakeRequestedScene();
            seen.handedAgain = a.TakeRequestedScene();
        };
        std::vector<std::string> args = {"plumbline", "--headless", "--frames", "1", "--assets",
                                         (dir / "assets").string(), "--data-dir", (dir / "data").string(),
                                         "--scene", scene};
        // The pointers lead into the strings of args, so args must stay alive and unchanged until
        // Main returns.
        std::vector<char*> argv;
        for (auto& s : args) argv.push_back(s.data());
        EXPECT_EQ(app.Main(static_cast<int>(argv.size()), argv.data()), 0);
        return seen;
    }
};

TEST_F(BootSceneTest, ALaterBuildListSceneOpensThroughTheFirstAndIsHandedOverOnce) {
    struct Case {
        const char* scene;
        bool bootThrough;
        const char* opened;
        const char* handed;
    };
    // Level with the option on opens Boot and hands over "Level"; the other three open the
    // requested scene itself and hand over an empty name.
    for (const Case& c : {Case{"Level", true, "Boot", "Level"}, Case{"Boot", true, "Boot", ""},
                          Case{"Sketch", true, "Sketch", ""}, Case{"Level", false, "Level", ""}}) {
        SCOPED_TRACE(std::string(c.scene) + (c.bootThrough ? " through the first" : " directly"));
        const Seen seen = Start(c.scene, c.bootThrough);
        EXPECT_EQ(seen.opened, c.opened);
        EXPECT_EQ(seen.handed, c.handed);
        EXPECT_EQ(seen.handedAgain, "");
    }
}

}  // namespace
}  // namespace pl
