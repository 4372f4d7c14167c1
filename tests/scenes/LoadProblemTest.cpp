// A scene or order table broken in a copy of the assets, met through the game's real flow from
// the start scene: the player is told on screen what could not be read and where, and the
// dialog's button, pressed through the pointer, leads to a scene that plays on.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "SceneFixture.h"
#include "core/GameData.h"
#include "core/LoadProblemPanel.h"
#include "level/GameManager.h"
#include "ui/Text.h"

namespace plumbline::test {
namespace {

namespace fs = std::filesystem;

constexpr const char* kPanel = "LoadProblemPanel";
constexpr const char* kBrokenScene = "objects:\n  - name: Broken\n    components: 7\n";

class LoadProblemTest : public SceneFixture {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        copy_ = fs::temp_directory_path() / ("pl_assets_" + std::string(info->name()) + "_" + std::to_string(::getpid()));
        fs::remove_all(copy_);
        fs::copy(PLUMBLINE_ASSET_DIR, copy_, fs::copy_options::recursive);
        assetsDir_ = copy_.string();
        SceneFixture::SetUp();
    }
    void TearDown() override {
        SceneFixture::TearDown();
        fs::remove_all(copy_);
    }

    void Break(const std::string& rel, const std::string& text) { std::ofstream(copy_ / rel, std::ios::trunc) << text; }
    // Gives row `id` of both level order documents a scene number that is not a number.
    void BreakLevelOrderRow(int id, const std::string& info) {
        for (const char* doc : {"Config/LevelIDData.xml", "Config/LevelIDData_New.xml"}) {
            std::ifstream in(copy_ / doc);
            std::stringstream text;
            text << in.rdbuf();
            const std::regex row("(<LevelIDData ID=\"" + std::to_string(id) + "\" Info=\")[0-9]+\"");
            const std::string changed = std::regex_replace(text.str(), row, "$1" + info + "\"");
            ASSERT_NE(changed, text.str()) << doc;
            Break(doc, changed);
        }
    }

    // The start scene with a player stored at `level`.
    void Launch(int level) {
        ASSERT_NO_FATAL_FAILURE(Load("Start"));
        ASSERT_NE(GameData::Instance(), nullptr);
        GameData::Instance()->SetLevelID(level);
    }
    LoadProblemPanel* Panel() {
        pl::GameObject* go = Find(kPanel);
        return go ? go->GetComponent<LoadProblemPanel>() : nullptr;
    }
    bool Shown() { return Panel() && Panel()->IsShown(); }
    std::string Said(const std::string& part) {
        pl::GameObject* go = Find(std::string(kPanel) + "/Dialog/Card/" + part);
        pl::Text* text = go ? go->GetComponent<pl::Text>() : nullptr;
        return text ? text->text : "(no text at " + part + ")";
    }
    // Presses the dialog's button through the pointer and runs until `scene` is open.
    bool PressUntilScene(const std::string& scene) {
        pl::Transform* button = T(std::string(kPanel) + "/Dialog/Card/ContinueBtn");
        if (!button) return false;
        bot().Tap(PlayBot::PointOfUi(button));
        return RunUntil([&] { return world().sceneName() == scene; }, 2 * kFramesPerSecond) > 0;
    }
    void TapUntilScene(const std::string& path, const std::string& scene) {
        pl::Transform* t = T(path);
        ASSERT_NE(t, nullptr) << path;
        bot().Tap(PlayBot::PointOfUi(t));
        ASSERT_GT(RunUntil([&] { return world().sceneName() == scene; }, 2 * kFramesPerSecond), 0) << scene;
    }

    fs::path copy_;
};

// The level the loading screen opens does not load: the loading screen is not left stuck, the
// message names the file and line, and its button opens the home scene, which plays on.
TEST_F(LoadProblemTest, ALevelSceneThatDoesNotLoadIsShownAndTheButtonGoesHome) {
    Break("Scenes/Scene_1.yaml", kBrokenScene);
    ASSERT_NO_FATAL_FAILURE(Launch(1));
    ASSERT_GT(RunUntil([&] { return Shown(); }, 10 * kFramesPerSecond), 0) << "the loading screen opens the level";
    EXPECT_EQ(world().sceneName(), "Start");
    EXPECT_EQ(Said("Heading"), "This level could not be loaded.");
    const std::string problem = Said("Problem");
    EXPECT_EQ(problem.rfind("Scenes/Scene_1.yaml:3: field 'components':", 0), 0u) << "file and line first: " << problem;
    EXPECT_EQ(problem.find(copy_.string()), std::string::npos) << "the asset root is left off: " << problem;
    EXPECT_EQ(Said("ContinueBtn/Label"), "Go home");

    ASSERT_TRUE(PressUntilScene("Game_1"));
    Frames(2);
    EXPECT_FALSE(Shown()) << "the dialog goes once a scene opens";
    // The home scene is usable: its build button opens the build scene.
    ASSERT_NO_FATAL_FAILURE(TapUntilScene("Canvas/HomePanel/BuildBtn", "Game_build"));
}

// An order table whose row names no scene number: the message names the document, line and row
// as the table check does, and the button still leads home.
TEST_F(LoadProblemTest, AnOrderRowWithoutASceneNumberIsShownWithItsDocumentAndRow) {
    ASSERT_NO_FATAL_FAILURE(BreakLevelOrderRow(2, "two"));
    ASSERT_NO_FATAL_FAILURE(Launch(2));
    ASSERT_GT(RunUntil([&] { return Shown(); }, 10 * kFramesPerSecond), 0);
    EXPECT_EQ(world().sceneName(), "Start");
    // Row 2 is the document's fifth line in both variants.
    const std::regex named(R"(^Config/LevelIDData(_New)?\.xml:5: field 'Info': row 2: 'two' is not a decimal number$)");
    EXPECT_TRUE(std::regex_match(Said("Problem"), named)) << Said("Problem");
    ASSERT_TRUE(PressUntilScene("Game_1"));
}

// The home scene fails from a level's home button: the message comes up over the level, and its
// button takes the player back into the level, whose start button works.
TEST_F(LoadProblemTest, AHomeSceneThatDoesNotLoadSendsThePlayerBackToTheLevel) {
    Break("Scenes/Game_1.yaml", kBrokenScene);
    ASSERT_NO_FATAL_FAILURE(Launch(3));
    ASSERT_GT(RunUntil([&] { return world().sceneName().starts_with("Scene_"); }, 10 * kFramesPerSecond), 0);
    const std::string level = world().sceneName();
    Seconds(0.6f);  // the in-level buttons slide in
    pl::Transform* home = T("Canvas/MainPanel/HomeBtn");
    ASSERT_NE(home, nullptr);
    bot().Tap(PlayBot::PointOfUi(home));
    ASSERT_GT(RunUntil([&] { return Shown(); }, kFramesPerSecond), 0) << "pressing home fails to open it";
    EXPECT_EQ(world().sceneName(), level);
    EXPECT_EQ(Said("Problem").rfind("Scenes/Game_1.yaml:3:", 0), 0u) << Said("Problem");
    EXPECT_EQ(Said("ContinueBtn/Label"), "Back to the level");

    int loads = 0;
    world().sceneLoaded.Add(this, [&](const std::string& name) { loads += name == level; });
    pl::Transform* button = T(std::string(kPanel) + "/Dialog/Card/ContinueBtn");
    bot().Tap(PlayBot::PointOfUi(button));
    ASSERT_GT(RunUntil([&] { return loads > 0; }, 2 * kFramesPerSecond), 0) << "the level opens again";
    world().sceneLoaded.RemoveAll(this);
    EXPECT_FALSE(Shown());
    Seconds(0.6f);
    ASSERT_NE(GameManager::Instance(), nullptr);
    EXPECT_EQ(GameManager::Instance()->GameState(), StateType::BeforeStart);
    bot().Tap(PlayBot::PointOfUi(T("Canvas/MainPanel/DragCheck/StartBtn")));
    ASSERT_TRUE(RunBot());
    EXPECT_EQ(GameManager::Instance()->GameState(), StateType::Game) << "the level plays";
}

}  // namespace
}  // namespace plumbline::test
