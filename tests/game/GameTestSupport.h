#pragma once
// Shared by the game tests: a world per test with the game's components registered, a
// preference store in a scratch directory, device facts from a fixed environment, frames
// driven by hand, and a log capture.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>

#include "../engine/platform/TestSupport.h"
#include "GameRegistry.h"
#include "core/DataManager.h"
#include "core/PlayerPrefs.h"
#include "platform/DeviceInfo.h"
#include "platform/PreferenceStore.h"
#include "scene/Resources.h"
#include "scene/World.h"
#include "services/AnalyticsServices.h"
#include "services/GameBridge.h"
#include "time/RoutineScheduler.h"
#include "time/Time.h"

namespace plumbline::test {

using pl::test::LogCapture;

// A fresh directory removed when the object goes.
class ScratchDir : public pl::test::ScratchDir {
public:
    ScratchDir() : pl::test::ScratchDir("pl-game") {}
};

inline void WriteFile(const std::filesystem::path& p, const std::string& text) {
    std::filesystem::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << text;
}

// Device facts whose environment holds only LANG.
inline pl::DeviceInfo DeviceWithLang(const std::string& lang) {
    return pl::DeviceInfo([lang](const char* name) -> std::optional<std::string> {
        if (std::string(name) == "LANG") return lang;
        return std::nullopt;
    });
}

class GameTest : public ::testing::Test {
protected:
    static constexpr float kDt = 1.f / 60.f;

    void SetUp() override {
        pl::World::SetCurrent(&world);
        pl::Time::Reset();
        pl::Resources::SetRoots({PLUMBLINE_ASSET_DIR});
        ASSERT_TRUE(store.Open(dir.path())) << store.Error();
        PlayerPrefs::Use(&store);
        GameBridge::UseDevice(&device);
        DataManager::Reset();
        RegisterGame();
    }

    void TearDown() override {
        pl::RoutineScheduler::Current().Clear();
        world.Clear();
        PlayerPrefs::Use(nullptr);
        GameBridge::UseDevice(nullptr);
        AnalyticsServices::Use(nullptr, nullptr, nullptr);
        pl::Resources::SetRoots({PLUMBLINE_ASSET_DIR});
        pl::World::SetCurrent(nullptr);
    }

    // One frame as the app runs it, without input, physics or rendering.
    void Frame(float dt = kDt) {
        pl::Time::BeginFrame(dt);
        world.RunUpdate();
        pl::RoutineScheduler::Current().Update();
        world.EndFrame();
    }
    void RunFor(float seconds) {
        const float end = pl::Time::time() + seconds;
        while (pl::Time::time() + kDt * 0.5f < end) Frame();
    }

    // Loads a scene from YAML text; the test stops on a data error.
    void Load(const std::string& yaml, const std::string& name = "Test") {
        auto error = world.LoadSceneFromText(yaml, name + ".yaml", name);
        ASSERT_FALSE(error) << *error;
    }

    ScratchDir dir;
    pl::PreferenceStore store;
    pl::World world;
    pl::DeviceInfo device = DeviceWithLang("en_US.UTF-8");
};

}  // namespace plumbline::test
