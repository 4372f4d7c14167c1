// The loading screen as a player meets it in a window: while it shows, the level it opens is
// read, built aside and its meshes and pictures sent to the GPU, so the level's first frame
// uploads no picture and, of meshes, only what its components make as they wake (counted by
// the GPU context's own counters).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "GameRegistry.h"
#include "app/App.h"
#include "app/WindowPresenter.h"
#include "input/Input.h"
#include "render/GpuContext.h"
#include "scene/World.h"

namespace plumbline::test {
namespace {

namespace fs = std::filesystem;

// Frames the loading screen may take at most (it lets go within five seconds of game time).
constexpr int kMaxLoadingFrames = 600;
constexpr float kFrameTime = 1.f / 60.f;

TEST(FirstLevelFrameTest, TheLevelsFirstFrameUploadsNoTexture) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display; run under xvfb-run";
    const fs::path data = fs::temp_directory_path() / ("pl_first_level_frame_" + std::to_string(::getpid()));
    fs::remove_all(data);
    fs::create_directories(data);
    std::string level;
    {
        auto app = std::make_unique<pl::App>("plumbline-test", "0");
        pl::AppOptions o;
        o.headless = false;
        o.dataDir = data.string();
        app->SetOptions(o);
        RegisterGame();
        std::string error;
        auto presenter = pl::WindowPresenter::Create(*app, error);
        if (!presenter) GTEST_SKIP() << "no GL window: " << error;
        ASSERT_TRUE(app->Boot(error)) << error;
        app->world().sceneLoaded.Add(&level, [&](const std::string& scene) {
            if (scene.rfind("Scene_", 0) == 0) level = scene;
        });
        ASSERT_EQ(app->world().LoadSceneNow("Start"), std::nullopt);
        auto frame = [&] {
            presenter->Pump();
            pl::Input::BeginFrame();
            app->Frame(kFrameTime);
            presenter->Present();
        };
        for (int i = 0; i < kMaxLoadingFrames && level.empty(); ++i) frame();
        ASSERT_FALSE(level.empty()) << "the loading screen never opened a level";
        const pl::GpuContext::Counters before = pl::GpuContext::counters();
        frame();
        const pl::GpuContext::Counters after = pl::GpuContext::counters();
        EXPECT_EQ(after.textureUploads, before.textureUploads) << level;
        // The scene's shapes went ahead; what its components make as they wake (each rope's
        // line) cannot, and is all the first frame uploads.
        const int ropes = 2;  // Scene_1, the first level of a fresh store
        EXPECT_EQ(level, "Scene_1");
        EXPECT_LE(after.meshUploads - before.meshUploads, static_cast<uint64_t>(ropes)) << level;
        app->world().sceneLoaded.RemoveAll(&level);
        app->world().Clear();
        app.reset();  // its systems free their GL objects while the context still exists
    }
    fs::remove_all(data);
}

}  // namespace
}  // namespace plumbline::test
