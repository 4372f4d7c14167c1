// The home scene "Game_1" played through the pointer: the seeding of the default styles, the
// kind the panel opens on, buying and showing styles with the smoke that goes with them, the
// short-coins notice, the character's watch animation and the camera's drag and sway.
#include <gtest/gtest.h>

#include "tween/Animator.h"

#include <cmath>

#include "HomeFixture.h"
#include "core/MyTool.h"
#include "home/HomeManager.h"
#include "home/HomePanel.h"
#include "home/HomePoint.h"
#include "home/HouseItem.h"
#include "home/HouseStyleItem.h"
#include "audio/AudioSource.h"
#include "presentation/AudioManager.h"
#include "scene/Reflect.h"
#include "scene/World.h"
#include "ui/Text.h"
#include "ui/UiImage.h"

namespace plumbline::test {
namespace {

// Plays the home scene headless by tapping where elements show on screen, then compares the
// panel's fields, the stored lock and selection state and the active children of the house parts.
// Tests that need coins, unlocked styles or a stored choice set them before OpenHome, because the
// panel settles its opening state while the scene loads. A kind or style number serves at once as
// table id, tile index and child index of a part. Effects that take time are checked after letting
// game time pass with Seconds or RunUntil.
constexpr int kWall = 0, kRole = 1, kTree = 4;
// Styles of the wall: 0 the default, 1 for 300 coins, 2 by video, 3 for 900 coins.
constexpr int kWallBought = 1, kWallVideo = 2, kWallDear = 3;
// The purchase test compares this with the tile's own price first, so a changed table shows up
// there and not as a wrong coin sum.
constexpr int kWallPrice = 300;

class HomeSceneTest : public HomeFixture {
protected:
    // A fatal assertion leaves only the function it stands in, so callers wrap this in
    // ASSERT_NO_FATAL_FAILURE; without that they would run on with null pointers. Each call
    // fetches both pointers anew, which a test that loads the scene twice depends on.
    void OpenHome() {
        ASSERT_NO_FATAL_FAILURE(Load("Game_1"));
        panel = world().FindObjectOfType<HomePanel>();
        home = HomeManager::Instance();
        ASSERT_NE(panel, nullptr);
        ASSERT_NE(home, nullptr);
    }
    // The lookup of kind 0 is made for its side effect: it gets the table read if the manager is
    // still empty. SetUp resets the manager, and some tests walk the table before a scene is
    // loaded.
    const std::map<int, HouseData>& Table() {
        HouseDataManager::Instance().GetHouseData(0);
        return HouseDataManager::Instance().m_HouseDataDic();
    }
    // Indices of the active variants of a kind's part object.
    std::vector<int> Shown(int kind) {
        pl::Transform* part = panel->PartOf(Table().at(kind).kindsName);
        EXPECT_NE(part, nullptr);
        std::vector<int> on;
        // A missing part has already failed the check above; testing it again here ends the loop
        // at once and gives an empty list instead of following a null pointer. The variant's own
        // switch is read, so a hidden parent would not change the result.
        for (int i = 0; part && i < part->childCount(); ++i)
            if (part->GetChild(i)->gameObject().activeSelf()) on.push_back(i);
        return on;
    }
    // Smoke puffs under the HomePoints of a kind's variant.
    int Puffs(int kind, int style) {
        // The part and the variant must exist here, as neither is checked. A puff is counted as
        // any child of a HomePoint, so variants must have nothing else parented to those points.
        pl::Transform* variant = panel->PartOf(Table().at(kind).kindsName)->GetChild(style);
        std::vector<HomePoint*> points;
        variant->gameObject().GetComponentsInChildren(points, true);
        int n = 0;
        for (HomePoint* p : points) n += p->transform().childCount();
        return n;
    }
    // The tiles are shared by the kinds: index 1 means style 1 of whichever kind the panel has
    // open, so the meaning changes after a kind is tapped.
    HouseStyleItem& StyleTile(int i) { return *panel->houseStyleItemList.at(static_cast<size_t>(i)).Get(); }
    HouseItem& KindTile(int i) { return *panel->houseItemList.at(static_cast<size_t>(i)).Get(); }
    int Notices() {
        int n = 0;
        // Entries of the list may be empty, and notices that have gone may stay in it inactive, so
        // only the visible ones count.
        for (auto& notice : panel->cashList)
            if (notice && notice->activeInHierarchy()) ++n;
        return n;
    }
    // Writes only the stored lock states. No coins are spent and the chosen style stays as it was,
    // and no panel is needed, so it can run before OpenHome.
    void UnlockAll(int kind) {
        for (const auto& [s, row] : Table().at(kind).m_HouseStyleDataDic) HomePanel::SetSpecificStyleLockState(kind, s);
    }

    // Null until OpenHome has run. Both objects belong to the scene, not to the test.
    HomePanel* panel = nullptr;
    HomeManager* home = nullptr;
};

TEST_F(HomeSceneTest, ANewPlayerSeesExactlyTheDefaultsAndTheFirstKindWithSomethingToUnlock) {
    ASSERT_NO_FATAL_FAILURE(OpenHome());
    // The loop below looks up a tile for every kind id, so the counts must agree before it starts.
    ASSERT_EQ(Table().size(), panel->houseItemList.size());
    for (const auto& [k, kind] : Table()) {
        SCOPED_TRACE(kind.kindsName);
        for (const auto& [s, style] : kind.m_HouseStyleDataDic)
            EXPECT_EQ(HomePanel::GetStyleLockState(k, s), s == kind.defaultSelectID ? 1 : 0);
        // The stored lock state is 1 for unlocked and 0 for locked, and -1 stands for no chosen
        // style.
        EXPECT_EQ(HomePanel::GetHouseItemSpecificSelect(k), kind.HasDefault() ? kind.defaultSelectID : -1);
        EXPECT_EQ(Shown(k), kind.HasDefault() ? std::vector<int>{kind.defaultSelectID} : std::vector<int>{});
        EXPECT_EQ(KindTile(k).iconImage->color == HouseItem::kChosenColor, k == kWall) << "only the opened kind is blue";
    }
    // The kind with no default shows nothing and has everything locked, and none of its keys is stored.
    EXPECT_FALSE(Table().at(kTree).HasDefault());
    // The getter answers -1 for the tree, which alone would not tell a missing key from a stored
    // -1, so the key itself is looked for.
    EXPECT_FALSE(PlayerPrefs::HasKey(HomePanel::SelectKey(kTree)));
    EXPECT_EQ(panel->currentSelectHouseItemID, kWall);
    EXPECT_EQ(panel->currentSelectStyleID, 0);
    EXPECT_TRUE(Active(&StyleTile(0).SelectIamge->transform())) << "the shown style is framed";
    EXPECT_FALSE(MyTool::IsHomeAllUnlocked()) << "the in-level badge asks the real house";
}

TEST_F(HomeSceneTest, ThePanelOpensOnTheFirstKindThatStillHasALockedStyle) {
    // With kinds 0 and 1 fully unlocked, the first kind that still has a locked style is 2.
    UnlockAll(kWall);
    UnlockAll(kRole);
    ASSERT_NO_FATAL_FAILURE(OpenHome());
    EXPECT_EQ(panel->currentSelectHouseItemID, 2);
    EXPECT_EQ(KindTile(2).iconImage->color, HouseItem::kChosenColor);
    EXPECT_EQ(KindTile(0).iconImage->color, HouseItem::kPlainColor);
    // The style tiles are those of kind 2, one per style, its default framed.
    const HouseData& roof = Table().at(2);
    for (int i = 0; i < roof.StyleCount(); ++i) EXPECT_TRUE(Active(&StyleTile(i).transform()));
    EXPECT_TRUE(Active(&StyleTile(roof.defaultSelectID).SelectIamge->transform()));
}

TEST_F(HomeSceneTest, AStoredChoiceSurvivesTheSeedingAtEveryStart) {
    // The choice is written straight to the store, so neither coins nor a tap on the 900-coin
    // style are involved.
    HomePanel::SetSpecificStyleLockState(kWall, kWallDear);
    HomePanel::SaveHouseItemSelect(kWall, kWallDear);
    // The second round loads the scene over what the first one stored, so the seeding is also
    // tried on keys that are already there.
    for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE(start);
        ASSERT_NO_FATAL_FAILURE(OpenHome());
        EXPECT_EQ(HomePanel::GetHouseItemSpecificSelect(kWall), kWallDear);
        EXPECT_EQ(HomePanel::GetStyleLockState(kWall, 0), 1) << "the default is unlocked all the same";
        EXPECT_EQ(Shown(kWall), std::vector<int>{kWallDear});
        EXPECT_EQ(Puffs(kWall, kWallDear), 0) << "dressing the house at start raises no smoke";
    }
}

TEST_F(HomeSceneTest, WithEverythingUnlockedThePanelKeepsTheChosenKind) {
    for (const auto& [k, kind] : Table()) UnlockAll(k);
    ASSERT_NO_FATAL_FAILURE(OpenHome());
    EXPECT_TRUE(HomePanel::CheckIsAllUnlockedHomeAndSetState());
    EXPECT_TRUE(MyTool::IsHomeAllUnlocked());
    EXPECT_EQ(panel->currentSelectHouseItemID, 0);
    TapUi(&KindTile(3).transform());
    EXPECT_EQ(panel->currentSelectHouseItemID, 3);
    // With nothing left to unlock, the index falls back to the kind now chosen: 3 after the tap,
    // not 0 as at the opening.
    EXPECT_EQ(panel->GetUnlockItemIndex(), 3);
}

TEST_F(HomeSceneTest, BuyingAStyleWithCoinsSwitchesThePartWithSmokeAFifthOfASecondLater) {
    data().SetCoinAllNum(1000);
    ASSERT_NO_FATAL_FAILURE(OpenHome());
    EXPECT_EQ(panel->text_coinAllNum->text, "1000");
    ASSERT_EQ(StyleTile(kWallBought).PriceNum(), kWallPrice);
    EXPECT_TRUE(Active(StyleTile(kWallBought).text_coinNum->transform().parent())) << "a locked coin style shows its price";
    TapUi(&StyleTile(kWallBought).transform());
    // Taken once the tap has played out, not at the press itself; the two frames of tolerance
    // below absorb that difference and the frame rounding.
    const float bought = pl::Time::time();
    EXPECT_EQ(data().CoinAllNum(), 1000 - kWallPrice);
    EXPECT_EQ(panel->text_coinAllNum->text, std::to_string(1000 - kWallPrice));
    EXPECT_EQ(HomePanel::GetStyleLockState(kWall, kWallBought), 1);
    EXPECT_EQ(Shown(kWall), std::vector<int>{0}) << "the part switches only after the wait";
    // RunUntil gives a negative number if the condition does not come true within the limit, here
    // 60 frames.
    ASSERT_GE(RunUntil([&] { return Shown(kWall) == std::vector<int>{kWallBought}; }, 60), 0);
    EXPECT_NEAR(pl::Time::time() - bought, HomePanel::kUnlockShowDelay, 2 * kSceneFrameTime);
    EXPECT_GT(Puffs(kWall, kWallBought), 0);
    EXPECT_EQ(HomePanel::GetHouseItemSpecificSelect(kWall), kWallBought);
    EXPECT_TRUE(Active(&StyleTile(kWallBought).SelectIamge->transform()));
    EXPECT_FALSE(Active(&StyleTile(0).SelectIamge->transform()));
    EXPECT_FALSE(Active(StyleTile(kWallBought).text_coinNum->transform().parent())) << "an unlocked style shows no price";

    // The shown style again: nothing. An unlocked one not shown: at once, with smoke.
    const int puffs = Puffs(kWall, kWallBought);
    TapUi(&StyleTile(kWallBought).transform());
    // Longer than the delay before a bought style shows, so a switch or a charge wrongly started
    // by this tap would have appeared by now.
    Seconds(0.3f);
    EXPECT_EQ(data().CoinAllNum(), 1000 - kWallPrice);
    EXPECT_EQ(Puffs(kWall, kWallBought), puffs);
    TapUi(&StyleTile(0).transform());
    // No time is allowed between tap and check: the delay belongs to unlocking, not to choosing a
    // style already owned.
    EXPECT_EQ(Shown(kWall), std::vector<int>{0});
    EXPECT_GT(Puffs(kWall, 0), 0);
    EXPECT_EQ(HomePanel::GetHouseItemSpecificSelect(kWall), 0);
}

TEST_F(HomeSceneTest, ShortCoinsShowOneNoticeAtATimeAndBuyNothing) {
    data().SetCoinAllNum(100);
    ASSERT_NO_FATAL_FAILURE(OpenHome());
    // The style costs 900 and the player has 100, so the purchase must be refused.
    TapUi(&StyleTile(kWallDear).transform());
    EXPECT_EQ(Notices(), 1);
    TapUi(&StyleTile(kWallDear).transform());
    EXPECT_EQ(Notices(), 1) << "a second tap while the notice is up shows no second one";
    EXPECT_EQ(data().CoinAllNum(), 100);
    EXPECT_EQ(HomePanel::GetStyleLockState(kWall, kWallDear), 0);
    // The stay and two pop times together cover the whole life of the notice.
    Seconds(HomePanel::kNoticeStay + 2 * HomePanel::kNoticePopTime);
    EXPECT_EQ(Notices(), 0);
    EXPECT_EQ(Shown(kWall), std::vector<int>{0});
    TapUi(&StyleTile(kWallDear).transform());
    EXPECT_EQ(Notices(), 1) << "the notice may come again once the first has gone";
}

TEST_F(HomeSceneTest, AVideoStyleIsUnlockedByTheVideoAndCostsNoCoins) {
    ASSERT_NO_FATAL_FAILURE(OpenHome());
    HouseStyleItem& tile = StyleTile(kWallVideo);
    EXPECT_TRUE(Active(tile.vedioIconTrans.Get())) << "off the phone a video is always ready";
    EXPECT_FALSE(Active(tile.loadingIconTrans.Get()));
    // Read before the tap, as this test sets no coin amount of its own.
    const int coins = data().CoinAllNum();
    TapUi(&tile.transform());
    // The bridge answers the video during the tap, so only the show delay is left to wait for,
    // with 0.1 s to spare.
    Seconds(HomePanel::kUnlockShowDelay + 0.1f);
    EXPECT_EQ(HomePanel::GetStyleLockState(kWall, kWallVideo), 1);
    EXPECT_EQ(Shown(kWall), std::vector<int>{kWallVideo});
    EXPECT_EQ(data().CoinAllNum(), coins);
}

TEST_F(HomeSceneTest, ChoosingTheCharacterPlaysItsWatchAnimationAndTurnsTheCameraToIt) {
    ASSERT_NO_FATAL_FAILURE(OpenHome());
    pl::Transform* role = panel->PartOf(HomePanel::kRoleKind);
    ASSERT_NE(role, nullptr);
    // The animator is taken from the variant now shown; at(0) throws if the character has none
    // active.
    auto* ani = role->GetChild(Shown(kRole).at(0))->gameObject().GetComponent<pl::Animator>();
    ASSERT_NE(ani, nullptr);
    // Plays one frame before reading the state, so a change asked for by a tap has taken effect.
    // Every call therefore moves game time on a little.
    const auto watching = [&] {
        Frame();
        return ani->currentState() == "Watch";
    };
    // The entrance flight moves the camera too, so it must be over before a turn can be measured.
    Seconds(HomeManager::kEntranceWait + HomeManager::kEntranceFlight + 0.1f);
    // Angle in degrees between the camera's view and the target, seen from above. Dropping y
    // ignores height: a view of (0, -1, 1) and a target at offset (0, -5, 3) both flatten to (0,
    // 0, 1), giving 0.
    const auto angleTo = [&](pl::Transform* t) {
        const pl::Vec3 f = home->trans_camera->forward(), v = t->position() - home->trans_camera->position();
        return glm::degrees(std::acos(glm::dot(glm::normalize(pl::Vec3(f.x, 0, f.z)), glm::normalize(pl::Vec3(v.x, 0, v.z)))));
    };
    // Shows that the animation was not already running, so the tap is what starts it.
    EXPECT_FALSE(watching());
    TapUi(&KindTile(kRole).transform());
    EXPECT_TRUE(watching()) << "the character plays its watch animation";
    EXPECT_EQ(panel->currentSelectHouseItemID, kRole);
    Seconds(HomeManager::kTurnTime + 0.1f);
    EXPECT_LT(angleTo(role), 3.f) << "the camera faces the character";
    EXPECT_FALSE(home->isNeedRotate) << "still for a while after the turn";
    Seconds(2.f);  // the watch animation is over
    TapUi(&KindTile(kRole).transform());
    EXPECT_FALSE(watching()) << "choosing the chosen kind again plays nothing";
    TapUi(&KindTile(kWall).transform());
    EXPECT_FALSE(watching());
    // Counted from the tap on the wall, the last choice of a kind.
    Seconds(HomeManager::kResumeAfterTurn + 0.1f);
    EXPECT_TRUE(home->isNeedRotate);
}

TEST_F(HomeSceneTest, ADragOnTheHouseClampsTheYawAndTheSwayResumesASecondAfterRelease) {
    ASSERT_NO_FATAL_FAILURE(OpenHome());
    EXPECT_FLOAT_EQ(home->y_min, 10.f);
    EXPECT_FLOAT_EQ(home->y_max, 20.f);
    Seconds(HomeManager::kEntranceWait + HomeManager::kEntranceSwayWait + 0.5f);
    ASSERT_TRUE(home->isNeedRotate) << "the sway runs after the entrance";
    // The flag alone would not prove movement, so the yaw itself must change within 0.2 s.
    const float before = home->CameraYaw();
    Seconds(0.2f);
    EXPECT_NE(home->CameraYaw(), before);

    // Far to the right, then far to the left: the yaw stops at each limit and stays still meanwhile.
    pl::Transform* roof = panel->PartOf("2_Roof");
    // The pointer stays down through both moves, so the limits are checked while the drag is still
    // held. The steps only queue up; RunBot plays them.
    bot().Press(PlayBot::PointOf(roof));
    bot().MoveBy({600, 0}, 20);
    bot().Wait(30);
    ASSERT_TRUE(RunBot());
    EXPECT_TRUE(home->isNeedCheckInput);
    EXPECT_FALSE(home->isNeedRotate);
    EXPECT_NEAR(home->CameraYaw(), home->y_max, 1e-3f);
    // Measured from where the first move ended, so the pointer finishes 300 to the left of the
    // press point.
    bot().MoveBy({-900, 0}, 20);
    bot().Wait(30);
    ASSERT_TRUE(RunBot());
    EXPECT_NEAR(home->CameraYaw(), home->y_min, 1e-3f);
    bot().Release();
    ASSERT_TRUE(RunBot());
    const float released = pl::Time::time();
    const float yaw = home->CameraYaw();
    // Waits for the yaw to move, not for the flag, so the test sees the sway actually resume. The
    // threshold of 1e-4 filters out rounding, and the limit is three seconds.
    ASSERT_GE(RunUntil([&] { return std::abs(home->CameraYaw() - yaw) > 1e-4f; }, 3 * kFramesPerSecond), 0);
    EXPECT_NEAR(pl::Time::time() - released, HomeManager::kResumeAfterDrag, 3 * kSceneFrameTime);

    // A press on the panel is no drag of the house.
    bot().Press(PlayBot::PointOfUi(&KindTile(0).transform()));
    // Where the press begins decides: this one starts on a tile, so the movement leaves the house
    // alone and the sway goes on.
    bot().MoveBy({300, 0}, 10);
    bot().Release();
    ASSERT_TRUE(RunBot());
    EXPECT_FALSE(home->isNeedCheckInput);
    EXPECT_TRUE(home->isNeedRotate);
}

TEST_F(HomeSceneTest, TheHomeMusicTakesOverFromTheMainMusicAndFollowsTheSwitch) {
    AudioManager* audio = AudioManager::Instance();
    ASSERT_NE(audio, nullptr);
    // Without the main music running first, the later check that it has stopped would pass without
    // proving anything.
    audio->PlayBackgroundMusic();
    ASSERT_TRUE(audio->backgroundAudio->isPlaying());
    ASSERT_NO_FATAL_FAILURE(OpenHome());
    pl::AudioSource* music = panel->gameObject().GetComponent<pl::AudioSource>();
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(music->clip.name, "bgm_home");
    EXPECT_TRUE(music->isPlaying());
    EXPECT_FALSE(audio->backgroundAudio->isPlaying()) << "one music at a time";
    // The music is checked right after the switch with no frame between, so it has to react within
    // the call.
    data().SetIsCanPlayBgm(false);
    EXPECT_FALSE(music->isPlaying());
    data().SetIsCanPlayBgm(true);
    EXPECT_TRUE(music->isPlaying());
}

TEST_F(HomeSceneTest, TheArrowLowersAndRaisesThePanel) {
    ASSERT_NO_FATAL_FAILURE(OpenHome());
    pl::Transform* housePanel = panel->housePanelTrans.Get();
    pl::Transform* arrow = panel->upTrans.Get();
    const pl::Vec3 up = housePanel->localPosition();
    // The sign of the arrow's y scale tells the panel's state: -1 raised, 1 lowered.
    EXPECT_FLOAT_EQ(arrow->localScale().y, -1.f) << "raised at start";
    TapUi(arrow->parent());
    Seconds(HomePanel::kPanelMoveTime + 0.05f);
    EXPECT_NEAR(housePanel->localPosition().y, up.y - HomePanel::kPanelDrop, 1e-3f);
    EXPECT_FLOAT_EQ(arrow->localScale().y, 1.f);
    TapUi(arrow->parent());
    Seconds(HomePanel::kPanelMoveTime + 0.05f);
    // Compared with the height at the start, so the two moves must cancel out exactly and leave no
    // drift.
    EXPECT_NEAR(housePanel->localPosition().y, up.y, 1e-3f);
    EXPECT_FLOAT_EQ(arrow->localScale().y, -1.f);
}

TEST_F(HomeSceneTest, TheBuildButtonOpensTheBuildScene) {
    ASSERT_NO_FATAL_FAILURE(OpenHome());
    // The button is looked up before it is dereferenced; if it is missing, TapUi gets null and
    // reports a failure instead of crashing.
    TapUi(world().Find("Canvas/HomePanel/BuildBtn") ? &world().Find("Canvas/HomePanel/BuildBtn")->transform() : nullptr);
    // The scene change is not expected to be complete when the tap ends, so a few frames are
    // played before the name is read.
    Frames(3);
    EXPECT_EQ(world().sceneName(), HomePanel::kDefaultBuildScene);
}

}  // namespace
}  // namespace plumbline::test
