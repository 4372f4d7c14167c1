#pragma once
// Plays a real scene headless through the app loop: the app boots with its asset roots,
// layers, build list, a preference store in a scratch directory and the physics, render (no
// GL), UI (no GL) and silent audio systems; each frame the bot feeds the pointer, then input
// is read and the app runs one frame.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <unistd.h>

#include "GameRegistry.h"
#include "app/App.h"
#include "input/Input.h"
#include "level/PlayBot.h"
#include "render/Camera.h"
#include "scene/GameObject.h"
#include "scene/Transform.h"
#include "scene/World.h"

namespace plumbline::test {

inline constexpr float kSceneFrameTime = 1.f / 60.f;
inline constexpr int kFramesPerSecond = 60;

class SceneFixture : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dataDir_ = std::filesystem::temp_directory_path() /
                   ("pl_scene_" + std::string(info->test_suite_name()) + "_" + std::string(info->name()) + "_" +
                    std::to_string(::getpid()));
        std::filesystem::remove_all(dataDir_);
        std::filesystem::create_directories(dataDir_);
        pl::AppOptions o;
        o.headless = true;
        o.dataDir = dataDir_.string();
        o.assetsDir = assetsDir_;
        app_.SetOptions(o);
        RegisterGame();
        std::string err;
        ASSERT_TRUE(app_.Boot(err)) << err;
    }
    void TearDown() override {
        world().Clear();
        std::filesystem::remove_all(dataDir_);
    }

    pl::World& world() { return app_.world(); }
    PlayBot& bot() { return bot_; }

    // Opens a scene by name and runs one frame so that every object has started.
    void Load(const std::string& scene) {
        auto e = world().LoadSceneNow(scene);
        ASSERT_FALSE(e) << scene << ": " << *e;
        Frame();
    }
    // Builds a scene from YAML text (a tiny scene of the test's own).
    void LoadText(const std::string& yaml, const std::string& name = "Tiny") {
        auto e = world().LoadSceneFromText(yaml, name + ".yaml", name);
        ASSERT_FALSE(e) << *e;
        Frame();
    }

    // One frame: the bot feeds the pointer, input is read, the app runs.
    void Frame() {
        bot_.Tick();
        pl::Input::BeginFrame();
        app_.Frame(kSceneFrameTime);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    void Seconds(float s) { Frames(static_cast<int>(s * kFramesPerSecond + 0.5f)); }
    // Runs frames until the bot has played every queued step; false if `limit` ran out first.
    bool RunBot(int limit = 20 * kFramesPerSecond) {
        for (int i = 0; i < limit && !bot_.Idle(); ++i) Frame();
        return bot_.Idle();
    }
    // Runs frames until `done` holds (checked after each frame); the frames run, or -1.
    int RunUntil(const std::function<bool()>& done, int limit) {
        for (int i = 1; i <= limit; ++i) {
            Frame();
            if (done()) return i;
        }
        return -1;
    }

    pl::GameObject* Find(const std::string& path) { return world().Find(path); }
    pl::Transform* T(const std::string& path) {
        pl::GameObject* go = world().Find(path);
        return go ? &go->transform() : nullptr;
    }

    pl::App app_{"Plumbline", "test"};
    PlayBot bot_;
    std::filesystem::path dataDir_;
    // Asset sources instead of the build's (a fixture that sets it before SetUp plays a copy).
    std::string assetsDir_;
};

}  // namespace plumbline::test
