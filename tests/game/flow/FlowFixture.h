/*
 * Gives a test fresh game state and lets it advance that state by hand. SetUp points the
 * process-wide hooks for preferences and device at members of the fixture, and TearDown detaches
 * them before those members die. A test typically writes its preferences and assets first, loads a
 * scene from YAML text, steps frames of a fixed length and reads components back by path.
 * LogCapture is independent of the fixture and swaps the process logger for the length of a scope.
 */
#pragma once
// A headless world for the scene flow: the game's components registered, a preference store
// and an asset root of its own in a temp directory, and a frame that runs the passes, the
// routines and the tweens as the app loop does.
#include <gtest/gtest.h>

#include <spdlog/sinks/ostream_sink.h>
#include <spdlog/spdlog.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>
#include <unistd.h>

#include "GameRegistry.h"
#include "app/App.h"
#include "audio/AudioComponents.h"
#include "core/DataManager.h"
#include "core/MyTool.h"
#include "core/PlayerPrefs.h"
#include "platform/DeviceInfo.h"
#include "platform/PreferenceStore.h"
#include "scene/Resources.h"
#include "scene/World.h"
#include "services/GameBridge.h"
#include "time/RoutineScheduler.h"
#include "time/Time.h"
#include "tween/TweenEngine.h"
#include "ui/SpriteLibrary.h"
#include "ui/UiComponents.h"

namespace plumbline::test {

namespace fs = std::filesystem;

// A fixed step makes timings repeatable: 60 frames are one second and 300 are five, whatever the
// speed of the machine.
inline constexpr float kFrameTime = 1.f / 60.f;

// Routes the process logger into memory while it lives.
class LogCapture {
public:
    LogCapture() : previous_(spdlog::default_logger()) {
        auto sink = std::make_shared<spdlog::sinks::ostream_sink_mt>(stream_);
        // The bare message without time or level lets tests search for the exact text.
        sink->set_pattern("%v");
        auto logger = std::make_shared<spdlog::logger>("capture", sink);
        logger->set_level(spdlog::level::debug);
        spdlog::set_default_logger(logger);
    }
    // The sink refers to stream_, so the former logger is put back here, before the members are
    // destroyed and logging could reach a dead stream.
    ~LogCapture() { spdlog::set_default_logger(previous_); }
    std::string text() const { return stream_.str(); }

private:
    std::ostringstream stream_;
    std::shared_ptr<spdlog::logger> previous_;
};

class FlowFixture : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // Suite, test name and process ID make the directory unique, so test processes running
        // side by side don't share preferences or assets.
        root_ = fs::temp_directory_path() /
                ("pl_flow_" + std::string(info->test_suite_name()) + "_" + std::string(info->name()) + "_" +
                 std::to_string(::getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_ / "assets");
        store_.Open(root_ / "prefs");
        PlayerPrefs::Use(&store_);
        pl::Resources::SetRoots({(root_ / "assets").string(), PLUMBLINE_ASSET_DIR,
                             std::string(PLUMBLINE_BINARY_DIR) + "/assets"});
        pl::Resources::ClearCache();
        pl::SpriteLibrary::Clear();
        // Component types have to be registered before a scene is loaded, because the YAML refers
        // to them by name.
        pl::RegisterUiComponents();
        pl::RegisterAudioComponents();
        RegisterGame();
        World::SetCurrent(&world());
        DataManager::Reset();
        MyTool::Reset();
        device_.OverrideLanguage("en");
        GameBridge::UseDevice(&device_);
        pl::Time::Reset();
    }

    void TearDown() override {
        // The world goes first, while the preference store and the device are still attached for
        // components that use them as they are destroyed. The hooks are cleared before the store
        // closes, and the directory is deleted last.
        world().Clear();
        pl::RoutineScheduler::Current().Clear();
        pl::TweenEngine::Current().Clear();
        GameBridge::UseDevice(nullptr);
        PlayerPrefs::Use(nullptr);
        store_.Close();
        pl::Resources::SetRoots({});
        pl::Resources::ClearCache();
        fs::remove_all(root_);
    }

    using World = pl::World;
    World& world() { return app_.world(); }

    // One frame of `dt` seconds in the app loop's order.
    void Frame(float dt = kFrameTime) {
        // The time step is set first because the passes and tweens below read it.
        pl::Time::BeginFrame(dt);
        world().RunUpdate();
        pl::RoutineScheduler::Current().Update();
        pl::TweenEngine::Current().Update(pl::Time::deltaTime(), pl::Time::unscaledDeltaTime());
        world().RunLateUpdate();
        world().EndFrame();
    }
    void Frames(int n, float dt = kFrameTime) {
        for (int i = 0; i < n; ++i) Frame(dt);
    }
    // Runs frames until the active scene is no longer `scene`; returns the frames run, or -1.
    int FramesUntilSceneLeaves(const std::string& scene, int limit) {
        // Counting starts at 1, so a scene that changes during the first frame gives 1, and -1
        // can't be mistaken for a frame count.
        for (int i = 1; i <= limit; ++i) {
            Frame();
            if (world().sceneName() != scene) return i;
        }
        return -1;
    }

    void WriteAsset(const std::string& rel, const std::string& text) {
        const fs::path p = root_ / "assets" / rel;
        fs::create_directories(p.parent_path());
        // The temporary stream closes at the end of this statement, so the file is complete when
        // the method returns.
        std::ofstream(p) << text;
    }
    // An order table of the given scene numbers, row IDs 1..n.
    void WriteOrderTable(const std::string& document, const std::string& root, const std::string& row,
                         const std::vector<int>& numbers) {
        // The numbers {3, 1} become two rows: ID 1 with Info 3, then ID 2 with Info 1.
        std::string xml = "<" + root + ">\n";
        for (size_t i = 0; i < numbers.size(); ++i)
            xml += "  <" + row + " ID=\"" + std::to_string(i + 1) + "\" Info=\"" + std::to_string(numbers[i]) +
                   "\"/>\n";
        xml += "</" + root + ">\n";
        WriteAsset("Config/" + document + ".xml", xml);
    }

    void LoadScene(const std::string& yaml, const std::string& name) {
        // The message dereferences err only when the assertion fails, that is, when it holds an
        // error. A failure leaves this helper but not the calling test, unless the caller checks
        // for it.
        auto err = world().LoadSceneFromText(yaml, name + ".yaml", name);
        ASSERT_EQ(err, std::nullopt) << *err;
    }

    template <class T>
    T* Find(const std::string& path) {
        // A missing object and a missing component both give null, so callers that dereference the
        // result directly rely on their scene containing both.
        pl::GameObject* go = world().Find(path);
        return go ? go->GetComponent<T>() : nullptr;
    }

    fs::path root_;
    pl::App app_{"plumbline-flow-test", "0"};
    pl::PreferenceStore store_;
    pl::DeviceInfo device_;
};

}  // namespace plumbline::test
