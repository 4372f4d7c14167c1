// The three bonus scenes played by the bot through the pointer, in the bonus state: there is no
// start overlay, the receive button starts the level (bonus variant 1, no video), a win shows
// the bonus reward panel and leaves the level number alone, and a rope end on a wrong point
// pulled short loses and tears that piece off. The scenes' props are checked at work there: the
// chest's countdown, the shark in its sea, the piano stage's swinging signs, shrinking fountains
// and the beams that change colour on the win, and the gift box's party cannon.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "LevelPlayFixture.h"
#include "core/LoadSceneManager.h"
#include "core/PlayerConfigManager.h"
#include "level/components/AniCollect2.h"
#include "level/components/MainPanel.h"
#include "level/components/Shark.h"
#include "level/components/Timer.h"
#include "meta/SpecialMultiCoin.h"
#include "physics/FixedJoint.h"
#include "presentation/AudioManager.h"
#include "services/AnalyticsServices.h"
#include "services/EventLog.h"
#include "services/EventLogAnalytics.h"
#include "time/Time.h"
#include "physics/BoxCollider.h"
#include "physics/Rigidbody.h"
#include "render/MeshRenderer.h"
#include "render/ParticleSystem.h"
#include "render/TextMesh.h"
#include "tween/Animator.h"
#include "ui/Text.h"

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

// Seconds the bot has at least left on a countdown when it wins.
constexpr int kCountdownSpare = 30;

struct BonusScene {
    const char* scene;
    Play play;
    std::vector<std::string> ends, targets;
    const char* load;
    const char* goal;  // Lift only
    std::vector<std::string> loseTargets;  // the first is wrong; lever 0 pulls it short
    const char* tornPiece;
    const char* countdown = nullptr;  // the object of the level's countdown, if it has one
    // A renderer that takes the swatch's material once the level is won, if the scene has one.
    const char* winRenderer = nullptr;
    const char* winSwatch = nullptr;
};

void PrintTo(const BonusScene& s, std::ostream* os) { *os << s.scene; }

const BonusScene kBonusScenes[] = {
    {"Bonus_1", Play::Balance, {"Sucker_1", "Sucker_2"}, {"Chest/Targets/Target_0", "Chest/Targets/Target_1"},
     "Chest", nullptr, {"Chest/Targets/Target_2", "Chest/Targets/Target_1"}, "Padlock", "Countdown"},
    {"Bonus_2", Play::Lift, {"Hook_1", "Hook_2"}, {"Piano/Targets/Target_0", "Piano/Targets/Target_1"}, "Piano",
     "MoveTarget", {"Piano/Targets/Target_2", "Piano/Targets/Target_1"}, "MusicStand", nullptr, "Props/BeamL",
     "Props/ShowLight"},
    {"Bonus_3", Play::Balance, {"Sucker_1", "Sucker_2", "Sucker_3"},
     {"GiftBox/Targets/Target_0", "GiftBox/Targets/Target_1", "GiftBox/Targets/Target_2"}, "GiftBox", nullptr,
     {"GiftBox/Targets/Target_3", "GiftBox/Targets/Target_1", "GiftBox/Targets/Target_2"}, "Tag"},
};

class BonusPlayTest : public LevelPlayFixture, public ::testing::WithParamInterface<BonusScene> {
protected:
    void SetUp() override {
        LevelPlayFixture::SetUp();
        LoadText(LastingObjects(), "Lasting");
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

    virtual std::string LastingObjects() const { return kBonusLastingObjects; }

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
    auto material = [this](const char* path) { return Find(path)->GetComponent<pl::MeshRenderer>()->sharedMaterial(); };
    if (S.winRenderer) {
        EXPECT_NE(material(S.winRenderer), material(S.winSwatch)) << "changed before the win";
    }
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
    Timer* clock = S.countdown ? Find(S.countdown)->GetComponent<Timer>() : nullptr;
    const int left = clock ? clock->num : 0;
    // Won with time to spare, and the clock holds from then on.
    if (clock) {
        EXPECT_GE(left, kCountdownSpare);
    }

    ASSERT_GE(RunUntil([this] { return Shown("Canvas/AwardPanel"); }, 8 * kFramesPerSecond), 0);
    EXPECT_FALSE(OverPanelShown());
    EXPECT_EQ(GameData::Instance()->LevelID(), levelBefore);
    if (S.winRenderer) {
        EXPECT_EQ(material(S.winRenderer), material(S.winSwatch));
    }
    if (clock) {
        Seconds(3.f);
        EXPECT_EQ(clock->num, left);
        EXPECT_EQ(gm->GameState(), StateType::Success);
    }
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

    Timer* clock = S.countdown ? Find(S.countdown)->GetComponent<Timer>() : nullptr;
    const int left = clock ? clock->num : 0;

    ASSERT_GE(RunUntil([this] { return OverPanelShown(); }, 4 * kFramesPerSecond), 0);
    if (clock) {
        EXPECT_EQ(clock->num, left) << "the clock holds once the level is lost";
    }
    EXPECT_FALSE(Shown("Canvas/AwardPanel"));
    EXPECT_EQ(GameData::Instance()->LevelID(), levelBefore);
    pl::GameObject* piece = world().Find(S.tornPiece);
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(piece->transform().parent(), nullptr);
    EXPECT_NE(piece->GetComponent<pl::Rigidbody>(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Bonus, BonusPlayTest, ::testing::ValuesIn(kBonusScenes),
                         [](const auto& info) { return std::string(info.param.scene); });

// A lost bonus level whose skip video is watched on the result panel; the scene loader is kept
// as well, so the scene the panels open really loads.
class BonusSkipTest : public BonusPlayTest {
protected:
    std::string LastingObjects() const override {
        return std::string(kBonusLastingObjects) + R"(
  - name: LoadSceneManager
    dontDestroyOnLoad: true
    components: [LoadSceneManager: {}]
)";
    }
};

TEST_P(BonusSkipTest, TheFailurePanelsSkipEndsTheBonusLevelWithItsRewardAndLeavesTheLevelAlone) {
    const BonusScene& S = GetParam();
    ASSERT_NO_FATAL_FAILURE(ReceiveAndPlace(S.loseTargets));
    bot().TiltLever(Levers()[0], LevelBot::kShorten, 2 * kFramesPerSecond);
    ASSERT_TRUE(PlayUntilState(StateType::Failed, 4 * kFramesPerSecond));
    bot().Cancel();
    ASSERT_GE(RunUntil([this] { return OverPanelShown(); }, 4 * kFramesPerSecond), 0);
    pl::Transform* skip = T("Canvas/OverPanel/Failed/SkipBtn");
    ASSERT_NE(skip, nullptr);
    ASSERT_GE(RunUntil([&] { return Shown("Canvas/OverPanel/Failed/SkipBtn/Ready") && skip->localScale().x >= 1.f; },
                       6 * kFramesPerSecond),
              0)
        << "the skip button never came up ready";
    GameData* data = GameData::Instance();
    const int coins = data->CoinAllNum();
    const int bonusLevel = data->BonusLevelId();
    const std::string levelScene = LoadSceneManager::Instance()->GetLevelId_SceneIndex();
    ASSERT_FALSE(levelScene.empty());

    player.TapUi(skip);
    ASSERT_TRUE(PlayUntilIdle());
    // Ended as a skip from the in-level panel ends it: the bonus reward, not the level's result.
    EXPECT_TRUE(Shown("Canvas/AwardPanel"));
    EXPECT_FALSE(OverPanelShown());
    EXPECT_EQ(gm->GameState(), StateType::Success);
    EXPECT_EQ(data->LevelID(), levelBefore) << "the skip of a bonus level skips no normal level";

    pl::Transform* collect = T("Canvas/AwardPanel/MultiCoin/PlainBtn");
    ASSERT_NE(collect, nullptr) << "no bonus reward to collect";
    ASSERT_GE(RunUntil([&] { return collect->localScale().x >= 1.f; }, 4 * kFramesPerSecond), 0);
    const int reward = Find("Canvas/AwardPanel/MultiCoin")->GetComponent<SpecialMultiCoin>()->baseCoinNUm;
    player.TapUi(collect);
    ASSERT_GE(RunUntil([&] { return world().sceneName() == levelScene; }, 4 * kFramesPerSecond), 0)
        << "opened " << world().sceneName() << " instead of the level's own scene";
    EXPECT_EQ(data->CoinAllNum(), coins + reward);
    EXPECT_FALSE(data->CurrentIsInBonusState());
    EXPECT_EQ(data->BonusLevelId(), bonusLevel);
    EXPECT_EQ(data->LevelID(), levelBefore);
}

INSTANTIATE_TEST_SUITE_P(Bonus, BonusSkipTest, ::testing::Values(kBonusScenes[0]),
                         [](const auto& info) { return std::string(info.param.scene); });

// A lost level heard and reported: the audio manager of the start scene is kept, and the event
// log is read back.
class BonusFailOnceTest : public BonusPlayTest {
protected:
    void SetUp() override {
        BonusPlayTest::SetUp();
        ASSERT_TRUE(log.Open(dataDir_ / "test_events"));
        AnalyticsServices::Use(&analytics, &analytics, &analytics);
        analytics.Initialize();
        gm->GameStateChangeEvent.Add(this, [this](StateType s) {
            if (s == StateType::Failed) ++failedStates;
        });
        audio = AudioManager::Instance();
        ASSERT_NE(audio, nullptr);
        heardIndex = audio->nextSoundEffectsAudioIndex;
    }
    void TearDown() override {
        if (GameManager* g = GameManager::Instance()) g->GameStateChangeEvent.RemoveAll(this);
        AnalyticsServices::Use(nullptr, nullptr, nullptr);
        log.Close();
        BonusPlayTest::TearDown();
    }
    std::string LastingObjects() const override {
        return std::string(kBonusLastingObjects) + R"(
  - name: AudioManager
    components:
      - AudioManager:
          commonAudioClipList: [XiShang1, XiShang2, ClickBtn, SuccessDlower, Failure, Option, ClickBtnUI,
                                CoinExplore, CoinCollect, PopSkin, AddProgress, PayCoin]
)";
    }
    // Called after every frame: counts the failure sounds started on the effect sources since.
    bool Listen() {
        for (; heardIndex != audio->nextSoundEffectsAudioIndex;
             heardIndex = (heardIndex + 1) % AudioManager::kEffectPoolSize) {
            const pl::AudioSource* source = audio->soundEffectsAudio[static_cast<size_t>(heardIndex)].Get();
            if (source && source->clip && source->clip->name() == "Failure") ++failureSounds;
        }
        return false;
    }
    int LevelFailedEvents() const {
        int n = 0;
        const std::pair<std::string, std::string> failed{EventLogAnalytics::kStatusParam, "fail"};
        for (const LoggedEvent& e : log.ReadAll())
            if (e.kind == EventLogAnalytics::kProgression &&
                std::find(e.params.begin(), e.params.end(), failed) != e.params.end())
                ++n;
        return n;
    }

    EventLog log;
    EventLogAnalytics analytics{log};
    AudioManager* audio = nullptr;
    int heardIndex = 0;
    int failedStates = 0;
    int failureSounds = 0;
};

// The countdown runs out while the lever of the rope on the wrong point is held: the level is
// lost then, and the hold's time limit, reached later, loses nothing more.
TEST_P(BonusFailOnceTest, AFailureWhileAWrongRopesLeverIsHeldIsTheOnlyOne) {
    const BonusScene& S = GetParam();
    ASSERT_NO_FATAL_FAILURE(ReceiveAndPlace(S.loseTargets));
    Timer* clock = Find(S.countdown)->GetComponent<Timer>();
    clock->num = 2;
    // Lengthening, so the rope is never pulled short: only the clock or the hold time can lose.
    bot().TiltLever(Levers()[0], LevelBot::kLengthen,
                    static_cast<int>((gm->optionWrongRopeTime + 2.f) * kFramesPerSecond));
    ASSERT_GE(PlayUntil([this] { return Listen() || gm->isCurrentOptionWrongRope; }, PlayBot::kTiltFrames), 0)
        << "the lever was never taken";
    const float heldFrom = pl::Time::time();
    ASSERT_GE(PlayUntil([this] { return Listen() || gm->GameState() == StateType::Failed; }, 3 * kFramesPerSecond), 0);
    ASSERT_LT(pl::Time::time(), heldFrom + gm->optionWrongRopeTime) << "lost by the hold, not by the clock";
    Frames(2);
    pl::Ref<pl::FixedJoint> tornBy(Find(S.ends[0])->GetComponent<pl::FixedJoint>());
    ASSERT_TRUE(tornBy) << "the end on the wrong point carries its piece off";
    bot().Cancel();
    // Past the hold's limit and the wait a failure there would take to report and show its panel.
    const float until = heldFrom + gm->optionWrongRopeTime + gm->timeWaitShowFailedPanel + 0.5f;
    ASSERT_GE(RunUntil([&] { return Listen() || pl::Time::time() >= until; },
                       static_cast<int>((until - pl::Time::time() + 1.f) * kFramesPerSecond)),
              0);
    EXPECT_TRUE(OverPanelShown());
    EXPECT_EQ(gm->GameState(), StateType::Failed);
    EXPECT_EQ(failedStates, 1);
    EXPECT_EQ(sureOver, 1);
    EXPECT_EQ(failureSounds, 1);
    EXPECT_EQ(LevelFailedEvents(), 1);
    EXPECT_TRUE(tornBy && tornBy.Get() == Find(S.ends[0])->GetComponent<pl::FixedJoint>()) << "torn off twice";
}

INSTANTIATE_TEST_SUITE_P(Bonus, BonusFailOnceTest, ::testing::Values(kBonusScenes[0]),
                         [](const auto& info) { return std::string(info.param.scene); });

// The props of a bonus scene left to themselves from the level's opening.
class BonusPropsTest : public LevelPlayFixture {
protected:
    void Open(const char* scene) {
        LoadText(kBonusLastingObjects, "Lasting");
        ASSERT_NE(GameData::Instance(), nullptr);
        GameData::Instance()->SetCurrentIsInBonusState(true);
        Load(scene);
        gm = GameManager::Instance();
        ASSERT_NE(gm, nullptr);
    }
    template <class C>
    C* Get(const std::string& path) {
        pl::GameObject* go = Find(path);
        EXPECT_NE(go, nullptr) << path;
        C* c = go ? go->GetComponent<C>() : nullptr;
        EXPECT_NE(c, nullptr) << path;
        return c;
    }
};

TEST_F(BonusPropsTest, ChestCountdownShowsOnTheBoardAndOnScreenAndFailsTheLevelAtZero) {
    ASSERT_NO_FATAL_FAILURE(Open("Bonus_1"));
    auto* board = Get<pl::TextMesh>("Props/Stage/ClockSign/Time");
    auto* screen = Get<pl::Text>("Canvas/MainPanel/Clock/Time");
    ASSERT_TRUE(board && screen);
    EXPECT_EQ(board->text, "01:30");
    EXPECT_EQ(screen->text, "01:30");
    Seconds(1.05f);
    EXPECT_EQ(board->text, "01:29");
    EXPECT_EQ(screen->text, "01:29");
    EXPECT_TRUE(Find("Canvas/MainPanel/Clock")->activeInHierarchy());

    // Run down the rest quickly: the level is lost when the clock reaches 00:00.
    Get<Timer>("Countdown")->num = 2;
    Seconds(1.05f);
    EXPECT_EQ(screen->text, "00:01");
    EXPECT_NE(gm->GameState(), StateType::Failed);
    Seconds(1.f);
    EXPECT_EQ(board->text, "00:00");
    EXPECT_EQ(screen->text, "00:00");
    EXPECT_EQ(gm->GameState(), StateType::Failed);
    EXPECT_GE(RunUntil([this] { return OverPanelShown(); }, 4 * kFramesPerSecond), 0);
}

TEST_F(BonusPropsTest, SharkBumpsTheDriftingRingAndSwimsOffOutToSea) {
    ASSERT_NO_FATAL_FAILURE(Open("Bonus_1"));
    auto* shark = Get<Shark>("Sea/SharkRound/Shark");
    auto* trigger = Get<pl::BoxCollider>("Sea/SharkRound/Shark");
    auto* round = Get<pl::Animator>("Sea/SharkRound");
    ASSERT_TRUE(shark && trigger && round);
    EXPECT_TRUE(trigger->enabled());
    // The ring drifts in within 6 s and the shark comes round to it within 8 s more.
    const int touched = RunUntil([&] { return !trigger->enabled(); }, 16 * kFramesPerSecond);
    ASSERT_GE(touched, 0) << "the ring never met the shark";
    EXPECT_GT(touched, 3 * kFramesPerSecond) << "met before the ring had drifted in";
    EXPECT_TRUE(shark->isNeedCheckFly);
    EXPECT_TRUE(round->enabled()) << "still circling until it turns out to sea";
    // Off within one more round, out to the right, 20 units in 8 s.
    ASSERT_GE(RunUntil([&] { return !shark->isNeedCheckFly; }, 8 * kFramesPerSecond), 0);
    EXPECT_FALSE(round->enabled());
    const pl::Vec3 from = shark->transform().position();
    Seconds(Shark::kSwimTime + 0.2f);
    const pl::Vec3 to = shark->transform().position();
    EXPECT_NEAR(glm::length(to - from), Shark::kSwimDistance, 0.5f);
    EXPECT_GT(to.x - from.x, 0.9f * Shark::kSwimDistance) << "swims away from the pier";
    EXPECT_EQ(gm->GameState(), StateType::BeforeStart) << "the shark is only a show";
}

TEST_F(BonusPropsTest, PianoStageSignsSwingWithinTheirBoundsInOppositeWays) {
    ASSERT_NO_FATAL_FAILURE(Open("Bonus_2"));
    pl::Transform* left = T("Props/SignL");
    pl::Transform* right = T("Props/SignR");
    ASSERT_TRUE(left && right);
    auto yaw = [](pl::Transform* t) { return AniCollect2::SignedAngle(t->localEulerAngles().y); };
    Seconds(2.5f);
    EXPECT_GT(yaw(left), 1.f);
    EXPECT_LT(yaw(right), -1.f) << "the right sign starts the other way";
    float lo = 0, hi = 0;
    for (int i = 0; i < 12 * kFramesPerSecond; ++i) {
        Frame();
        lo = std::min({lo, yaw(left), yaw(right)});
        hi = std::max({hi, yaw(left), yaw(right)});
    }
    // One frame's turn past the bound at most.
    EXPECT_NEAR(hi, AniCollect2::kDefaultMaxY, 0.5f);
    EXPECT_NEAR(lo, -AniCollect2::kDefaultMaxY, 0.5f);
}

TEST_F(BonusPropsTest, PianoStageFountainsShrinkAwayInThreeSeconds) {
    ASSERT_NO_FATAL_FAILURE(Open("Bonus_2"));
    for (const char* path : {"Props/FountainL", "Props/FountainR"}) {
        auto* par = Get<pl::ParticleSystem>(path);
        ASSERT_NE(par, nullptr);
        EXPECT_GT(par->startSize().y, 0.2f) << path;
    }
    Seconds(1.5f);
    EXPECT_GT(Get<pl::ParticleSystem>("Props/FountainL")->startSize().y, 0.f);
    Seconds(1.6f);
    for (const char* path : {"Props/FountainL", "Props/FountainR"}) {
        EXPECT_NEAR(Get<pl::ParticleSystem>(path)->startSize().x, 0.f, 1e-4f) << path;
        EXPECT_NEAR(Get<pl::ParticleSystem>(path)->startSize().y, 0.f, 1e-4f) << path;
    }
}

TEST_F(BonusPropsTest, PartyCannonGoesOffAndThrowsItsPresentUpAndAway) {
    ASSERT_NO_FATAL_FAILURE(Open("Bonus_3"));
    pl::GameObject* charge = Find("Charge");
    ASSERT_NE(charge, nullptr) << "the charge is left at the scene root";
    EXPECT_EQ(charge->transform().parent(), nullptr);
    EXPECT_FALSE(charge->GetComponent<pl::MeshRenderer>()->enabled());
    pl::GameObject* blast = Find("Charge/Blast");
    ASSERT_NE(blast, nullptr);
    EXPECT_TRUE(blast->activeInHierarchy());
    EXPECT_GT(blast->GetComponent<pl::ParticleSystem>()->particleCount(), 0);
    pl::Transform* present = T("Props/Cannon/Barrel/Surprise");
    ASSERT_NE(present, nullptr);
    const pl::Vec3 from = present->position();
    Seconds(2.2f);
    const pl::Vec3 to = present->position();
    EXPECT_GT(to.y - from.y, 19.f);
    EXPECT_GT(to.z, from.z) << "away from the camera";
}

}  // namespace
}  // namespace plumbline::test
