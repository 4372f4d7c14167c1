#pragma once
// A headless world for the result panels: the game's components registered, a preference store
// in a temp directory, the real assets (templates, tables, packed atlases), the start scene's
// survivors built by hand, and a frame that runs the passes, routines and tweens in the app
// loop's order.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "GameRegistry.h"
#include "app/App.h"
#include "audio/AudioComponents.h"
#include "core/DataManager.h"
#include "core/GameData.h"
#include "core/LoadSceneManager.h"
#include "core/MyTool.h"
#include "core/PlayerPrefs.h"
#include "level/GameManager.h"
#include "platform/DeviceInfo.h"
#include "platform/PreferenceStore.h"
#include "scene/GameObject.h"
#include "scene/Resources.h"
#include "scene/Transform.h"
#include "scene/World.h"
#include "services/AnalyticsServices.h"
#include "services/GameBridge.h"
#include "time/RoutineScheduler.h"
#include "time/Time.h"
#include "tween/TweenEngine.h"
#include "ui/SpriteLibrary.h"
#include "ui/UiComponents.h"

namespace plumbline::test {

namespace fs = std::filesystem;

inline constexpr float kFrameTime = 1.f / 60.f;

// The survivors of the start scene, a level controller and a canvas holding `panels`
// (YAML object nodes indented for the canvas's children list).
inline std::string PanelScene(const std::string& panels, const std::string& uiManager = "{}") {
    return R"(objects:
  - name: GameData
    components: [{GameData: {}}]
  - name: GameBridge
    components: [{GameBridge: {sDK_Event: "@GameBridge:SDK_Event"}}, {SDK_Event: {}}]
  - name: LoadSceneManager
    components: [{LoadSceneManager: {}}]
  - name: Level
    components: [{GameManager: {}}]
  - name: Canvas
    components: [Canvas: {}, UIManager: )" + uiManager + R"(]
    children:
)" + panels;
}

class ResultsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        root_ = fs::temp_directory_path() /
                ("pl_results_" + std::string(info->test_suite_name()) + "_" + std::string(info->name()) + "_" +
                 std::to_string(::getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_ / "assets" / "Scenes");
        // The scenes the panels go on to, as empty stand-ins shadowing the real ones.
        for (const char* scene : {"Scene_1", "Scene_2", "Scene_3", "Scene_4", "Scene_5", "Scene_6", "Scene_7", "Bonus_1", "Bonus_2",
                                  "Bonus_3", "Game_wwj"})
            std::ofstream(root_ / "assets" / "Scenes" / (std::string(scene) + ".yaml")) << "objects: []\n";
        store_.Open(root_ / "prefs");
        PlayerPrefs::Use(&store_);
        // The desktop event log opens in the app's data directory: this test's own, never the
        // player's, which every test process running at once would write into.
        app_.device().OverrideDataDirectory(root_ / "data");
        pl::Resources::SetRoots({(root_ / "assets").string(), PLUMBLINE_ASSET_DIR,
                                 std::string(PLUMBLINE_BINARY_DIR) + "/assets"});
        pl::Resources::ClearCache();
        pl::SpriteLibrary::Clear();
        pl::RegisterUiComponents();
        pl::RegisterAudioComponents();
        RegisterGame();
        pl::World::SetCurrent(&world());
        DataManager::Reset();
        MyTool::Reset();
        device_.OverrideLanguage("en");
        GameBridge::UseDevice(&device_);
        pl::Time::Reset();
    }

    void TearDown() override {
        world().Clear();
        AnalyticsServices::Use(nullptr, nullptr, nullptr);
        pl::RoutineScheduler::Current().Clear();
        pl::TweenEngine::Current().Clear();
        GameBridge::UseDevice(nullptr);
        PlayerPrefs::Use(nullptr);
        store_.Close();
        pl::Resources::SetRoots({});
        pl::Resources::ClearCache();
        fs::remove_all(root_);
    }

    pl::World& world() { return app_.world(); }

    void Frame(float dt = kFrameTime) {
        pl::Time::BeginFrame(dt);
        world().RunUpdate();
        pl::RoutineScheduler::Current().Update();
        pl::TweenEngine::Current().Update(pl::Time::deltaTime(), pl::Time::unscaledDeltaTime());
        world().RunLateUpdate();
        world().EndFrame();
    }
    // Runs frames for `seconds` of game time.
    void RunFor(float seconds) {
        const int n = static_cast<int>(seconds / kFrameTime + 0.5f);
        for (int i = 0; i < n; ++i) Frame();
    }

    void LoadScene(const std::string& yaml, const std::string& name = "Scene_1") {
        auto err = world().LoadSceneFromText(yaml, name + ".yaml", name);
        ASSERT_EQ(err, std::nullopt) << *err;
        Frame();
    }

    pl::GameObject* Go(const std::string& path) { return world().Find(path); }
    template <class T>
    T* Find(const std::string& path) {
        pl::GameObject* go = world().Find(path);
        return go ? go->GetComponent<T>() : nullptr;
    }
    bool Active(const std::string& path) {
        pl::GameObject* go = world().Find(path);
        return go && go->activeInHierarchy();
    }
    float Scale(const std::string& path) {
        pl::GameObject* go = world().Find(path);
        return go ? go->transform().localScale().x : -1.f;
    }

    fs::path root_;
    pl::App app_{"plumbline-results-test", "0"};
    pl::PreferenceStore store_;
    pl::DeviceInfo device_;
};

}  // namespace plumbline::test
