// The back button of the home and skin scenes, pressed through the pointer: it
// loads the current level's scene, or the current bonus scene while a bonus level is under way;
// the scenes' titles follow the language.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>
#include <unistd.h>

#include "FlowFixture.h"
#include "GameRegistry.h"
#include "app/App.h"
#include "core/DataManager.h"
#include "core/GameData.h"
#include "input/Input.h"
#include "level/PlayBot.h"
#include "scene/Resources.h"
#include "scene/World.h"
#include "services/GameBridge.h"
#include "ui/Text.h"

namespace plumbline::test {
namespace {

constexpr float kAppFrameTime = 1.f / 60.f;

// The start scene's survivors the back button relies on.
const char* kLastingObjects = R"(objects:
  - name: GameData
    components: [GameData: {}]
  - name: GameBridge
    components: [{GameBridge: {sDK_Event: "@GameBridge:SDK_Event"}}, {SDK_Event: {}}]
  - name: LoadSceneManager
    components: [LoadSceneManager: {}]
)";

// The real scenes run in the app loop (pointer, UI and all); the order tables and the level
// scenes the button goes to are stand-ins of this test, so the scene that opens names the row
// that was read: levels 1, 2 play scenes 3, 1; bonus levels 1, 2 play bonus scenes 2, 3.
class BackPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        root_ = fs::temp_directory_path() / ("pl_back_" + std::string(info->test_suite_name()) + "_" +
                                             std::string(info->name()) + "_" + std::to_string(::getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_ / "data");
        WriteTable("LevelIDData", "LevelIDDatas", "LevelIDData", {3, 1});
        WriteTable("BonusLevelIDData", "BonusLevelIDDatas", "BonusLevelIDData", {2, 3});
        for (const char* s : {"Scene_1", "Scene_3", "Bonus_2", "Bonus_3"})
            Write(std::string("Scenes/") + s + ".yaml", "objects: []\n");
    }
    void TearDown() override {
        app_.world().Clear();
        GameBridge::UseDevice(nullptr);
        fs::remove_all(root_);
    }

    // Boots the app headless in `language`, with this test's assets shadowing the real ones.
    void Boot(const char* language) {
        pl::AppOptions o;
        o.headless = true;
        o.dataDir = (root_ / "data").string();
        app_.SetOptions(o);
        RegisterGame();
        std::string err;
        ASSERT_TRUE(app_.Boot(err)) << err;
        pl::Resources::SetRoots({(root_ / "assets").string(), PLUMBLINE_ASSET_DIR,
                                 std::string(PLUMBLINE_BINARY_DIR) + "/assets"});
        pl::Resources::ClearCache();
        DataManager::Reset();
        device_.OverrideLanguage(language);
        GameBridge::UseDevice(&device_);
    }
    void Write(const std::string& rel, const std::string& text) {
        const fs::path p = root_ / "assets" / rel;
        fs::create_directories(p.parent_path());
        std::ofstream(p) << text;
    }
    void WriteTable(const std::string& doc, const std::string& root, const std::string& row,
                    const std::vector<int>& numbers) {
        std::string xml = "<" + root + ">\n";
        for (size_t i = 0; i < numbers.size(); ++i)
            xml += "  <" + row + " ID=\"" + std::to_string(i + 1) + "\" Info=\"" + std::to_string(numbers[i]) + "\"/>\n";
        Write("Config/" + doc + ".xml", xml + "</" + root + ">\n");
    }

    void Frame() {
        bot_.Tick();
        pl::Input::BeginFrame();
        app_.Frame(kAppFrameTime);
    }
    void LoadLasting() {
        auto e = app_.world().LoadSceneFromText(kLastingObjects, "Lasting.yaml", "Lasting");
        ASSERT_FALSE(e) << *e;
        Frame();
        ASSERT_NE(GameData::Instance(), nullptr);
    }
    void Open(const std::string& scene) {
        auto e = app_.world().LoadSceneNow(scene);
        ASSERT_FALSE(e) << scene << ": " << *e;
        Frame();
    }
    // `rel` below the scene's panel: the back panel, or the scene's own panel that has one.
    pl::GameObject* InPanel(const std::string& rel) {
        pl::GameObject* canvas = app_.world().Find("Canvas");
        for (pl::Transform* panel : canvas ? canvas->transform().children() : std::vector<pl::Transform*>{})
            if (pl::Transform* t = panel->Find(rel)) return &t->gameObject();
        return nullptr;
    }
    std::string TitleText() {
        pl::GameObject* t = InPanel("TitleBg/Title");
        return t && t->GetComponent<pl::Text>() ? t->GetComponent<pl::Text>()->text : "(no title)";
    }
    // Taps the back button and runs frames until the scene changes; the scene then open.
    std::string TapBack(const std::string& scene) {
        pl::GameObject* btn = InPanel("BackBtn");
        if (!btn) return "(no back button)";
        bot_.Tap(PlayBot::PointOfUi(&btn->transform()));
        for (int i = 0; i < 30 && app_.world().sceneName() == scene; ++i) Frame();
        return app_.world().sceneName();
    }

    fs::path root_;
    pl::App app_{"plumbline-back-test", "0"};
    pl::DeviceInfo device_;
    PlayBot bot_;
};

struct BackCase {
    const char* scene;
    const char* title;
    bool bonus;
    int level, bonusLevel;
    const char* returnsTo;
};

void PrintTo(const BackCase& c, std::ostream* os) {
    *os << c.scene << (c.bonus ? " in a bonus level" : " in a level");
}

class BackPanelReturnTest : public BackPanelTest, public ::testing::WithParamInterface<BackCase> {};

TEST_P(BackPanelReturnTest, TheBackButtonOpensTheCurrentLevelsScene) {
    const BackCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(Boot("en"));
    ASSERT_NO_FATAL_FAILURE(LoadLasting());
    GameData* data = GameData::Instance();
    data->SetLevelID(c.level);
    data->SetBonusLevelId(c.bonusLevel);
    data->SetCurrentIsInBonusState(c.bonus);
    data->StartLoadData();
    ASSERT_NO_FATAL_FAILURE(Open(c.scene));
    EXPECT_EQ(TitleText(), c.title);
    // Nothing leaves the scene by itself.
    for (int i = 0; i < 30; ++i) Frame();
    ASSERT_EQ(app_.world().sceneName(), c.scene);

    EXPECT_EQ(TapBack(c.scene), c.returnsTo);
    EXPECT_EQ(bot_.missed(), 0);
    // The way back keeps the level and the bonus state as they were.
    EXPECT_EQ(GameData::Instance()->LevelID(), c.level);
    EXPECT_EQ(GameData::Instance()->CurrentIsInBonusState(), c.bonus);
}

const BackCase kBackCases[] = {
    {"Game_1", "Home", false, 2, 1, "Scene_1"},
    {"Game_2", "Skins", false, 1, 1, "Scene_3"},
    {"Game_1", "Home", true, 2, 2, "Bonus_3"},
    {"Game_2", "Skins", true, 1, 1, "Bonus_2"},
};

INSTANTIATE_TEST_SUITE_P(Scenes, BackPanelReturnTest, ::testing::ValuesIn(kBackCases), [](const auto& info) {
    return std::string(info.param.scene) + (info.param.bonus ? "_InBonus" : "_InLevel");
});

TEST_F(BackPanelTest, TitlesAreChineseOnAChineseDevice) {
    ASSERT_NO_FATAL_FAILURE(Boot("zh"));
    ASSERT_NO_FATAL_FAILURE(LoadLasting());
    struct Case {
        const char* scene;
        const char* title;
    };
    for (Case c : {Case{"Game_1", "家园"}, Case{"Game_2", "皮肤"}}) {
        SCOPED_TRACE(c.scene);
        ASSERT_NO_FATAL_FAILURE(Open(c.scene));
        EXPECT_EQ(TitleText(), c.title);
    }
}

TEST_F(BackPanelTest, WithoutASceneLoaderThePressSaysSoAndStays) {
    ASSERT_NO_FATAL_FAILURE(Boot("en"));
    ASSERT_NO_FATAL_FAILURE(Open("Game_1"));
    LogCapture log;
    EXPECT_EQ(TapBack("Game_1"), "Game_1");
    EXPECT_NE(log.text().find("no LoadSceneManager"), std::string::npos) << log.text();
    pl::GameObject* btn = InPanel("BackBtn");
    ASSERT_NE(btn, nullptr);
    EXPECT_TRUE(btn->activeInHierarchy()) << "the panel stays";
}

}  // namespace
}  // namespace plumbline::test
