// The three bonus scenes played by the bot through the pointer, in the bonus state: there is no
// start overlay, the receive button starts the level (bonus variant 1, no video), a win shows
// the bonus reward panel and leaves the level number alone, and a rope end on a wrong point
// pulled short loses and tears that piece off.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LevelPlayFixture.h"
#include "core/PlayerConfigManager.h"
#include "level/components/MainPanel.h"
#include "physics/Rigidbody.h"

namespace plumbline::test {
namespace {

// The start scene's survivors a bonus level needs: the game state, the bridge the in-level
// panel asks about videos, and the variant holder (both variants 1 on a normal start).
const char* kBonusLastingObjects = R"(
objects:
  - name: GameData
    dontDestroyOnLoad: true
    components:
      - GameData: {isNeedXiPanNewSuccessJudge: false}
  - name: GameBridge
    dontDestroyOnLoad: true
    components: [{GameBridge: {sDK_Event: "@GameBridge:SDK_Event"}}, {SDK_Event: {}}]
  - name: PlayerConfigManager
    dontDestroyOnLoad: true
    components: [PlayerConfigManager: {}]
)";

enum class Play { Balance, Lift };

struct BonusScene {
    const char* scene;
    Play play;
    std::vector<std::string> ends, targets;
    const char* load;
    const char* goal;  // Lift only
    std::vector<std::string> loseTargets;  // the first is wrong; lever 0 pulls it short
    const char* tornPiece;
};

void PrintTo(const BonusScene& s, std::ostream* os) { *os << s.scene; }

const BonusScene kBonusScenes[] = {
    {"Bonus_1", Play::Balance, {"Sucker_1", "Sucker_2"}, {"Chest/Targets/Target_0", "Chest/Targets/Target_1"},
     "Chest", nullptr, {"Chest/Targets/Target_2", "Chest/Targets/Target_1"}, "Padlock"},
    {"Bonus_2", Play::Lift, {"Hook_1", "Hook_2"}, {"Piano/Targets/Target_0", "Piano/Targets/Target_1"}, "Piano",
     "MoveTarget", {"Piano/Targets/Target_2", "Piano/Targets/Target_1"}, "MusicStand"},
    {"Bonus_3", Play::Balance, {"Sucker_1", "Sucker_2", "Sucker_3"},
     {"GiftBox/Targets/Target_0", "GiftBox/Targets/Target_1", "GiftBox/Targets/Target_2"}, "GiftBox", nullptr,
     {"GiftBox/Targets/Target_3", "GiftBox/Targets/Target_1", "GiftBox/Targets/Target_2"}, "Tag"},
};

class BonusPlayTest : public LevelPlayFixture, public ::testing::WithParamInterface<BonusScene> {
protected:
    void SetUp() override {
        LevelPlayFixture::SetUp();
        LoadText(kBonusLastingObjects, "Lasting");
        GameData* data = GameData::Instance();
        ASSERT_NE(data, nullptr);
        ASSERT_NE(PlayerConfigManager::Instance(), nullptr);
        ASSERT_EQ(PlayerConfigManager::Instance()->GetBonusIndex(), MainPanel::kBonusVariantNoVideo);
        data->SetCurrentIsInBonusState(true);
        levelBefore = data->LevelID();
        Load(GetParam().scene);
        gm = GameManager::Instance();
        ASSERT_NE(gm, nullptr);
        gm->CalProcessHandleEvent.Add(this, [this](float p) { progress.push_back(p); });
        gm->MyEvent.Add(this, [this](MyEventType e) {
            if (e == MyEventType::SureOver) ++sureOver;
        });
    }

    bool Shown(const char* path) {
        pl::GameObject* p = Find(path);
        return p && p->activeInHierarchy();
    }

    // Starts from the receive button once it has popped in, then sticks each end on its target.
    void ReceiveAndPlace(const std::vector<std::string>& targets) {
        EXPECT_FALSE(Shown("Canvas/MainPanel/DragCheck")) << "a bonus level has no start overlay";
        pl::Transform* receive = T("Canvas/MainPanel/ReceiveBtn");
        ASSERT_NE(receive, nullptr);
        ASSERT_GE(RunUntil([&] { return Shown("Canvas/MainPanel/ReceiveBtn") && receive->localScale().x >= 1.f; },
                           2 * kFramesPerSecond),
                  0)
            << "the receive button never popped in";
        ASSERT_EQ(gm->GameState(), StateType::BeforeStart);
        player.TapUi(receive);
        ASSERT_TRUE(PlayUntilIdle());
        ASSERT_EQ(gm->GameState(), StateType::Game);
        EXPECT_FALSE(Shown("Canvas/MainPanel/ReceiveBtn"));
        Seconds(GameManager::kCameraMoveTime + 0.2f);
        player.PlaceEnds(Ts(GetParam().ends), Ts(targets));
        ASSERT_TRUE(PlayUntilIdle());
        EXPECT_EQ(bot().missed(), 0) << "a rope end or a target point was out of sight";
        ASSERT_EQ(gm->currentFinishRopeNum, static_cast<int>(GetParam().ends.size()));
        ASSERT_EQ(gm->GameState(), StateType::OptionFloor);
        Seconds(1.5f);
    }
};

TEST_P(BonusPlayTest, TheBotWinsItAndTheBonusRewardPanelFollows) {
    const BonusScene& S = GetParam();
    ASSERT_NO_FATAL_FAILURE(ReceiveAndPlace(S.targets));
    std::vector<pl::Transform*> levers = Levers();
    if (S.play == Play::Balance)
        player.Balance(Ts(S.ends), levers);
    else
        player.Lift(T(S.load), T(S.goal), Ts(S.ends), levers);
    ASSERT_TRUE(PlayUntilState(StateType::Success, 60 * kFramesPerSecond))
        << S.load << " at " << T(S.load)->position().y << ", last progress "
        << (progress.empty() ? -99.f : progress.back());
    player.StopBalancing();
    bot().Cancel();
    EXPECT_EQ(sureOver, 1);
    ASSERT_FALSE(progress.empty());
    EXPECT_FLOAT_EQ(progress.back(), 1.f);

    ASSERT_GE(RunUntil([this] { return Shown("Canvas/AwardPanel"); }, 8 * kFramesPerSecond), 0);
    EXPECT_FALSE(OverPanelShown());
    EXPECT_EQ(GameData::Instance()->LevelID(), levelBefore);
}

TEST_P(BonusPlayTest, AWrongPointPulledShortLosesAndTearsItsPieceOff) {
    const BonusScene& S = GetParam();
    ASSERT_NO_FATAL_FAILURE(ReceiveAndPlace(S.loseTargets));
    ASSERT_EQ(gm->wrongSuckPosIndex_SuckDic.size(), 1u);
    bot().TiltLever(Levers()[0], LevelBot::kShorten, 2 * kFramesPerSecond);
    const int failed = RunUntil([this] { return gm->GameState() == StateType::Failed; }, 4 * kFramesPerSecond);
    ASSERT_GE(failed, 0);
    bot().Cancel();
    // Pulled short well before the hold limit: it was the length that failed it.
    EXPECT_LT(failed, static_cast<int>(gm->optionWrongRopeTime * kFramesPerSecond));
    EXPECT_EQ(sureOver, 1);

    ASSERT_GE(RunUntil([this] { return OverPanelShown(); }, 4 * kFramesPerSecond), 0);
    EXPECT_FALSE(Shown("Canvas/AwardPanel"));
    EXPECT_EQ(GameData::Instance()->LevelID(), levelBefore);
    pl::GameObject* piece = world().Find(S.tornPiece);
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(piece->transform().parent(), nullptr);
    EXPECT_NE(piece->GetComponent<pl::Rigidbody>(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Bonus, BonusPlayTest, ::testing::ValuesIn(kBonusScenes),
                         [](const auto& info) { return std::string(info.param.scene); });

}  // namespace
}  // namespace plumbline::test
