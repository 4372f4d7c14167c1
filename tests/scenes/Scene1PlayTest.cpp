// The sucker level played by the bot through the pointer: won by sticking both suckers on the
// car's right points and levelling it with the levers; lost by a sucker on the roof box pulled
// short, or by holding that rope's lever too long.
#include <gtest/gtest.h>

#include <vector>

#include "SceneFixture.h"
#include "core/GameData.h"
#include "level/GameManager.h"
#include "level/LevelBot.h"
#include "level/components/OptionFloor.h"
#include "physics/Rigidbody.h"

namespace plumbline::test {
namespace {

// The run's lasting objects, as the start scene would leave them.
const char* kLasting = R"(
objects:
  - name: GameData
    dontDestroyOnLoad: true
    components:
      - GameData: {isNeedXiPanNewSuccessJudge: false}
)";

class Scene1PlayTest : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        LoadText(kLasting, "Lasting");
        ASSERT_NE(GameData::Instance(), nullptr);
        levelBefore = GameData::Instance()->LevelID();
        Load("Scene_1");
        gm = GameManager::Instance();
        ASSERT_NE(gm, nullptr);
        gm->CalProcessHandleEvent.Add(this, [this](float p) { progress.push_back(p); });
        gm->MyEvent.Add(this, [this](MyEventType e) {
            if (e == MyEventType::SureOver) ++sureOver;
        });
    }
    void TearDown() override {
        if (GameManager* g = GameManager::Instance()) {
            g->CalProcessHandleEvent.RemoveAll(this);
            g->MyEvent.RemoveAll(this);
        }
        SceneFixture::TearDown();
    }

    // One frame with the level bot deciding before the finger moves.
    void PlayFrame() {
        player.Tick();
        pl::Input::BeginFrame();
        app_.Frame(kSceneFrameTime);
    }
    int PlayUntil(const std::function<bool()>& done, int limit) {
        for (int i = 1; i <= limit; ++i) {
            PlayFrame();
            if (done()) return i;
        }
        return -1;
    }
    bool PlayUntilIdle(int limit = 20 * kFramesPerSecond) {
        return PlayUntil([this] { return bot().Idle(); }, limit) >= 0;
    }

    // Presses start, waits for the camera, sticks the ends on the given targets.
    void StartAndPlace(const char* target1, const char* target2) {
        player.TapUi(T("Canvas/MainPanel/StartBtn"));
        ASSERT_TRUE(PlayUntilIdle());
        ASSERT_EQ(gm->GameState(), StateType::Game);
        Seconds(GameManager::kCameraMoveTime + 0.2f);
        player.PlaceEnds({T("Sucker_1"), T("Sucker_2")},
                         {T(std::string("Car/Targets/") + target1), T(std::string("Car/Targets/") + target2)});
        ASSERT_TRUE(PlayUntilIdle());
        ASSERT_EQ(gm->currentFinishRopeNum, 2);
        ASSERT_EQ(gm->GameState(), StateType::OptionFloor);
        // The console rises and the load is released to physics.
        Seconds(1.5f);
    }
    std::vector<pl::Transform*> Levers() {
        std::vector<pl::Transform*> out;
        for (auto& l : OptionFloor::Instance()->optionSelectTransList) out.push_back(l.Get());
        return out;
    }
    bool OverPanelShown() {
        pl::GameObject* p = Find("Canvas/OverPanel");
        return p && p->activeInHierarchy();
    }

    GameManager* gm = nullptr;
    LevelBot player{bot()};
    std::vector<float> progress;
    int sureOver = 0;
    int levelBefore = 0;
};

TEST_F(Scene1PlayTest, LevellingTheCarWinsAndAdvancesTheLevel) {
    StartAndPlace("Target_0", "Target_1");
    player.Balance({T("Sucker_1"), T("Sucker_2")}, Levers());
    const int won = PlayUntil([this] { return gm->GameState() == StateType::Success; }, 40 * kFramesPerSecond);
    ASSERT_GE(won, 0) << "never levelled; last progress " << (progress.empty() ? -99.f : progress.back());
    player.StopBalancing();
    bot().Cancel();
    EXPECT_EQ(sureOver, 1);
    ASSERT_FALSE(progress.empty());
    EXPECT_FLOAT_EQ(progress.back(), 1.f);
    // Progress rose from its start towards the win.
    EXPECT_FLOAT_EQ(progress.front(), 0.f);

    // The panel follows after the waits (1 s, then the two halves of the panel wait, then the
    // finale's 0.1 s), not before.
    const int shown = RunUntil([this] { return OverPanelShown(); }, 6 * kFramesPerSecond);
    ASSERT_GE(shown, 0);
    EXPECT_GE(shown, static_cast<int>(3.0f * kFramesPerSecond));
    EXPECT_EQ(GameData::Instance()->LevelID(), levelBefore + 1);
}

TEST_F(Scene1PlayTest, ASuckerOnTheRoofBoxPulledShortFailsAndTearsTheBoxOff) {
    StartAndPlace("Target_2", "Target_1");
    ASSERT_EQ(gm->wrongSuckPosIndex_SuckDic.size(), 1u);
    bot().TiltLever(Levers()[0], LevelBot::kShorten, 2 * kFramesPerSecond);
    const int failed = RunUntil([this] { return gm->GameState() == StateType::Failed; }, 4 * kFramesPerSecond);
    ASSERT_GE(failed, 0);
    bot().Cancel();
    EXPECT_EQ(sureOver, 1);
    // Pulled short well before the hold limit: it was the length that failed it.
    EXPECT_LT(failed, static_cast<int>(gm->optionWrongRopeTime * kFramesPerSecond));

    ASSERT_GE(RunUntil([this] { return OverPanelShown(); }, 4 * kFramesPerSecond), 0);
    EXPECT_EQ(GameData::Instance()->LevelID(), levelBefore);
    // The box went with the sucker, off the car, under physics.
    pl::GameObject* box = world().Find("RoofBox");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->transform().parent(), nullptr);
    EXPECT_NE(box->GetComponent<pl::Rigidbody>(), nullptr);
}

TEST_F(Scene1PlayTest, HoldingAWrongRopesLeverFailsOnlyOnceTheHoldLimitIsReached) {
    StartAndPlace("Target_2", "Target_1");
    const float limit = gm->optionWrongRopeTime;
    // Lengthening, so the length watch never fires: only the hold time can fail it.
    struct Case { float seconds; bool fails; };
    for (Case c : {Case{limit - 0.5f, false}, Case{limit + 0.5f, true}}) {
        SCOPED_TRACE(c.seconds);
        bot().TiltLever(Levers()[0], LevelBot::kLengthen, static_cast<int>(c.seconds * kFramesPerSecond));
        ASSERT_TRUE(PlayUntilIdle());
        Frames(5);
        EXPECT_EQ(gm->GameState() == StateType::Failed, c.fails);
    }
}

}  // namespace
}  // namespace plumbline::test
