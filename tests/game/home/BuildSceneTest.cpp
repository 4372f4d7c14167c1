// The build scene "Game_build" played through the pointer: the price list's rules (the first
// step and every step beyond the list for coins, the steps between by video when out of reach),
// the step show with its flight and the stored count, and the button gone after the last piece.
#include <gtest/gtest.h>

#include "HomeFixture.h"
#include "home/BuildManager.h"
#include "home/BuildPanel.h"
#include "scene/World.h"
#include "ui/Text.h"

namespace plumbline::test {
namespace {

class BuildSceneTest : public HomeFixture {
protected:
    void OpenBuild(int built, int coins) {
        PlayerPrefs::SetInt(BuildManager::kLevelUpgradeKey, built);
        data().SetCoinAllNum(coins);
        ASSERT_NO_FATAL_FAILURE(Load("Game_build"));
        build = BuildManager::Instance();
        ASSERT_NE(build, nullptr);
        panel = world().FindObjectOfType<BuildPanel>();
        ASSERT_NE(panel, nullptr) << "the build manager shows its panel";
    }
    int Built() {
        int n = 0;
        for (auto& piece : build->itemTransList) n += piece->gameObject().activeSelf() ? 1 : 0;
        return n;
    }
    pl::Transform* Button() { return panel->ButtonGroup(); }
    int Stored() { return PlayerPrefs::GetInt(BuildManager::kLevelUpgradeKey, 0); }

    BuildManager* build = nullptr;
    BuildPanel* panel = nullptr;
};

TEST_F(BuildSceneTest, ThePriceListDecidesBetweenCoinsAndVideo) {
    // The scene's list: 100, 300, 500, 800, 1200, 1500 for ten pieces.
    const struct {
        const char* name;
        int built, coins, price;
        bool coinMode, bright;
    } cases[] = {
        {"a new player sees the first price even without coins", 0, 0, 100, true, false},
        {"an affordable step inside the list", 2, 600, 500, true, true},
        // In video mode the button wears its bright look around the video icon.
        {"out of reach inside the list: video", 2, 499, BuildManager::kPayByVideo, false, true},
        {"the last step of the list", 5, 0, BuildManager::kPayByVideo, false, true},
        {"beyond the list: the last price, never a video", 7, 0, 1500, true, false},
        {"beyond the list, affordable", 9, 1500, 1500, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(OpenBuild(c.built, c.coins));
        ASSERT_EQ(build->TotalCount(), 10);
        ASSERT_EQ(build->outCount, 5);
        EXPECT_EQ(Built(), c.built);
        EXPECT_EQ(build->isEnterUpgradeHouse_in_State, c.built >= build->outCount);
        EXPECT_EQ(build->GetUnLockCoinNum(), c.price);
        EXPECT_EQ(panel->isUseCoinUnlock, c.coinMode);
        EXPECT_TRUE(Active(Button()));
        EXPECT_EQ(Active(panel->build_white.Get()), c.bright);
        EXPECT_EQ(Active(&panel->text_money->transform()), c.coinMode);
        EXPECT_EQ(Active(panel->money_white_trans.Get()), c.coinMode);
        if (c.coinMode) {
            EXPECT_EQ(panel->text_money->text, std::to_string(c.price));
        }
        EXPECT_EQ(Active(panel->videoTrans.Get()), !c.coinMode) << "off the phone the video is ready";
        EXPECT_FALSE(Active(panel->loadingTrans.Get()));
        // Short of coins in coin mode, the tap builds nothing.
        if (c.coinMode && !c.bright) {
            TapUi(Button());
            Seconds(0.5f);
            EXPECT_FALSE(build->Upgrading());
            EXPECT_EQ(data().CoinAllNum(), c.coins);
        }
    }
}

TEST_F(BuildSceneTest, ACoinStepDropsTheOutsidePieceAndStoresTheCount) {
    ASSERT_NO_FATAL_FAILURE(OpenBuild(0, 1000));
    pl::Transform* piece = build->itemTransList[0].Get();
    const pl::Vec3 place = piece->position();
    TapUi(Button());
    EXPECT_EQ(data().CoinAllNum(), 900);
    EXPECT_TRUE(build->Upgrading());
    EXPECT_FALSE(build->isNeedRotateCamera);
    Seconds(BuildManager::kOutsideFlight + BuildManager::kDropWait * 0.5f);
    EXPECT_FALSE(piece->gameObject().activeSelf());
    EXPECT_NEAR(piece->position().y, place.y + BuildManager::kDropHeight, 1e-3f) << "it waits above its place";
    Seconds(BuildManager::kDropWait + BuildManager::kDropTime * 0.5f);
    EXPECT_TRUE(piece->gameObject().activeSelf());
    EXPECT_GT(piece->position().y, place.y);
    EXPECT_EQ(Stored(), 1);
    EXPECT_NEAR(Button()->localScale().x, 0.f, 1e-3f) << "the button is away during the show";
    // The show lasts 2.8 s in all; then the button comes back with the next price.
    ASSERT_GE(RunUntil([&] { return !build->Upgrading(); }, 4 * kFramesPerSecond), 0);
    EXPECT_NEAR(piece->position().y, place.y, 1e-3f);
    EXPECT_TRUE(build->isNeedRotateCamera);
    Seconds(BuildPanel::kPopTime + 0.05f);
    EXPECT_NEAR(Button()->localScale().x, 1.f, 1e-3f);
    EXPECT_EQ(panel->text_money->text, "300");
    EXPECT_EQ(Built(), 1);
}

TEST_F(BuildSceneTest, AVideoStepBuildsWithoutCoins) {
    ASSERT_NO_FATAL_FAILURE(OpenBuild(3, 0));
    ASSERT_FALSE(panel->isUseCoinUnlock);
    TapUi(Button());
    EXPECT_TRUE(build->Upgrading()) << "the video pays at once off the phone";
    ASSERT_GE(RunUntil([&] { return !build->Upgrading(); }, 4 * kFramesPerSecond), 0);
    EXPECT_EQ(Stored(), 4);
    EXPECT_EQ(data().CoinAllNum(), 0);
}

TEST_F(BuildSceneTest, AfterTheLastPieceTheButtonStaysHidden) {
    ASSERT_NO_FATAL_FAILURE(OpenBuild(9, 5000));
    ASSERT_TRUE(build->isEnterUpgradeHouse_in_State);
    TapUi(Button());
    const float start = pl::Time::time();
    ASSERT_GE(RunUntil([&] { return !build->Upgrading(); }, 5 * kFramesPerSecond), 0);
    // Each of the show's five waits ends on a frame.
    EXPECT_NEAR(pl::Time::time() - start, 3.7f, 6 * kSceneFrameTime) << "an inside step's show";
    EXPECT_EQ(Stored(), 10);
    EXPECT_EQ(Built(), 10);
    EXPECT_EQ(build->GetUnLockCoinNum(), BuildManager::kAllBuilt);
    Seconds(1.f);
    EXPECT_FALSE(Active(Button()));
    // Reopened, the scene shows the whole house and no button.
    ASSERT_NO_FATAL_FAILURE(OpenBuild(10, 5000));
    EXPECT_EQ(Built(), 10);
    EXPECT_FALSE(Active(Button()));
}

TEST_F(BuildSceneTest, TheBackButtonReturnsToTheLevel) {
    ASSERT_NO_FATAL_FAILURE(OpenBuild(0, 0));
    TapUi(world().Find("Canvas/BuildPanel/BackBtn") ? &world().Find("Canvas/BuildPanel/BackBtn")->transform() : nullptr);
    Frames(3);
    EXPECT_EQ(world().sceneName().rfind("Scene_", 0), 0u) << world().sceneName();
}

}  // namespace
}  // namespace plumbline::test
