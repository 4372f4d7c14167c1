#pragma once
// A booted headless app that plays a small scene of the test's own, frame by frame, so the
// level controller runs with real physics, routines and tweens.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "GameRegistry.h"
#include "app/App.h"
#include "input/Input.h"
#include "level/GameManager.h"
#include "scene/GameObject.h"
#include "scene/Transform.h"
#include "scene/World.h"

namespace plumbline::test {

inline constexpr float kLevelFrameTime = 1.f / 60.f;
inline constexpr int kLevelFps = 60;

class LevelFixture : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dataDir_ = std::filesystem::temp_directory_path() /
                   ("pl_level_" + std::string(info->test_suite_name()) + "_" + std::string(info->name()));
        std::filesystem::remove_all(dataDir_);
        std::filesystem::create_directories(dataDir_);
        pl::AppOptions o;
        o.headless = true;
        o.dataDir = dataDir_.string();
        app_.SetOptions(o);
        RegisterGame();
        std::string err;
        ASSERT_TRUE(app_.Boot(err)) << err;
    }
    void TearDown() override {
        app_.world().Clear();
        std::filesystem::remove_all(dataDir_);
    }
    void LoadText(const std::string& yaml) {
        auto e = app_.world().LoadSceneFromText(yaml, "LevelTiny.yaml", "LevelTiny");
        ASSERT_FALSE(e) << *e;
        Frame();
        gm_ = GameManager::Instance();
        ASSERT_NE(gm_, nullptr);
        gm_->GameStateChangeEvent.Add(this, [this](StateType s) { states_.push_back(s); });
        gm_->CalProcessHandleEvent.Add(this, [this](float p) { progress_.push_back(p); });
    }
    void Frame() {
        pl::Input::BeginFrame();
        app_.Frame(kLevelFrameTime);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    void Seconds(float s) { Frames(static_cast<int>(s * kLevelFps + 0.5f)); }
    pl::Transform* T(const std::string& path) {
        pl::GameObject* go = app_.world().Find(path);
        return go ? &go->transform() : nullptr;
    }

    pl::App app_{"Plumbline", "test"};
    std::filesystem::path dataDir_;
    GameManager* gm_ = nullptr;
    std::vector<StateType> states_;
    std::vector<float> progress_;
};

}  // namespace plumbline::test
