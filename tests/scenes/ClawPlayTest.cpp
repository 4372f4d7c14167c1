// The claw machine scene played headless through the pointer: the camera fit, the console's
// stick and button, a grab that misses and one that catches, the prizes and their coin flight,
// the two-plays offer with its special balls, the gift box and leaving for the level.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "SceneFixture.h"
#include "claw/CheckWWJ.h"
#include "claw/ClawBot.h"
#include "claw/InputManager_WWJ.h"
#include "claw/WWJBall.h"
#include "claw/WWJManager.h"
#include "claw/WWJPanel.h"
#include "core/DataManager.h"
#include "core/GameData.h"
#include "core/LoadSceneManager.h"
#include "core/MyTool.h"
#include "level/components/OptionFloor.h"
#include "meta/SkinDataManager.h"
#include "physics/Collider.h"
#include "platform/DeviceInfo.h"
#include "render/Screen.h"
#include "services/GameBridge.h"
#include "ui/Text.h"
#include "ui/UiImage.h"

namespace plumbline::test {
namespace {

// The start scene's survivors the claw machine leans on.
constexpr const char* kLasting = R"(objects:
  - name: GameData
    components: [GameData: {}]
  - name: GameBridge
    components: [{GameBridge: {sDK_Event: "@GameBridge:SDK_Event"}}, {SDK_Event: {}}]
  - name: LoadSceneManager
    components: [LoadSceneManager: {}]
)";

constexpr const char* kClawScene = "Game_wwj";
// The balls need up to 2.5 s (25 times 0.1) and the obstacle goes at 3 s, which leaves a last
// second for the heap to come to rest.
constexpr float kFillSeconds = 4.f;  // 25 balls at most 0.1 s apart, the obstacle gone at 3 s

// Loads the objects that normally survive from the start scene, then the claw machine, and plays
// it through the pointer. Tests either steer the bot directly or hand it to a ClawBot, and read
// the outcome from the machine, the panel and the stored coins.
class ClawPlayTest : public SceneFixture {
protected:
    // The tool, skin and data stores are static and would carry coins, skins and the offered skin
    // index from one test to the next, so they are reset before anything loads. The device with
    // its language is in place by then as well.
    void SetUp() override {
        SceneFixture::SetUp();
        MyTool::Reset();
        SkinDataManager::Instance().Reset();
        DataManager::Reset();
        device_.OverrideLanguage(language_);
        GameBridge::UseDevice(&device_);
    }
    // The base tears down first and the device is withdrawn after it, because GameBridge only
    // holds a pointer to a member of this fixture. The screen size goes back to its default for
    // the sake of later tests.
    void TearDown() override {
        SceneFixture::TearDown();
        GameBridge::UseDevice(nullptr);
        pl::Screen::SetSize(pl::Screen::kDefaultWidth, pl::Screen::kDefaultHeight);
    }

    // The survivors, then the claw machine, filled and settled.
    void Open(bool settle = true) {
        // The order matters: GameData must exist before its data is loaded, and the claw scene
        // comes last. The wrappers are needed because a fatal failure inside a helper returns only
        // from that helper.
        ASSERT_NO_FATAL_FAILURE(LoadText(kLasting, "Lasting"));
        GameData::Instance()->StartLoadData();
        ASSERT_NO_FATAL_FAILURE(Load(kClawScene));
        ASSERT_NE(WWJManager::Instance(), nullptr);
        ASSERT_NE(Panel(), nullptr);
        if (settle) Seconds(kFillSeconds);
    }
    // Dereferences without a check, so it may be used only after Open has succeeded and while the
    // claw scene is loaded.
    WWJManager& Machine() { return *WWJManager::Instance(); }
    WWJPanel* Panel() { return world().FindObjectOfType<WWJPanel>(); }
    pl::Transform* Carriage() { return Machine().trans_moveTrans.Get(); }
    pl::Transform* Stick() { return OptionFloor::Instance()->optionSelectTransList.front().Get(); }
    pl::Transform* Button() { return OptionFloor::Instance()->buttonTrans.Get(); }

    // Finds the balls by tag. With inPlayOnly set, those at height 0.9 or lower are left out,
    // which is where a ball ends up once it has gone down the chute.
    std::vector<WWJBall*> Balls(bool inPlayOnly = true) {
        std::vector<pl::GameObject*> found;
        world().FindAllWithTag(WWJBall::kBallTag, found);
        std::vector<WWJBall*> out;
        for (pl::GameObject* go : found)
            if (auto* b = go->GetComponent<WWJBall>(); b && (!inPlayOnly || go->transform().position().y > 0.9f))
                out.push_back(b);
        return out;
    }
    int CountOf(BallType type) {
        int n = 0;
        // Asks for the balls in the chute as well, and adds 1 for each match because the
        // comparison converts to an integer.
        for (WWJBall* b : Balls(false)) n += b->curentBallType == type;
        return n;
    }
    // Taps the play button once it has popped up, and waits for the console to rise.
    void Pay() {
        // Tapping while the button is still growing could miss it, so its scale must reach 0.99
        // first. Both waits give up after 120 frames, and the console counts as risen when its
        // floor is within 0.01 of local height 0.
        ASSERT_GE(RunUntil([&] { return Panel()->trans_btn_payCoin->localScale().x >= 0.99f; }, 120), 0);
        bot().Tap(PlayBot::PointOfUi(Panel()->trans_btn_payCoin.Get()));
        ASSERT_TRUE(RunBot());
        ASSERT_GE(RunUntil([&] { return std::abs(OptionFloor::Instance()->Floor()->localPosition().y) < 0.01f; }, 120), 0);
    }
    // Lets the claw bot play until `done`, within `seconds` of game time.
    bool PlayUntil(ClawBot& claw, const std::function<bool()>& done, float seconds) {
        const int limit = static_cast<int>(seconds * kFramesPerSecond);
        for (int i = 0; i < limit; ++i) {
            // Leaving the scene ends the play and counts as success. It is tested before `done`,
            // because many of the conditions passed in read the machine or the panel, which go
            // away with the scene.
            if (world().sceneName() != kClawScene || done()) return true;
            claw.Frame(kSceneFrameTime);
            Frame();
        }
        return done();
    }
    // From now on steps_ gets the amount of each rise of the store's coins.
    void WatchCoinSteps() {
        // Changes of the coin total are announced under the type Diamond, so other types are
        // ignored. Registering with `this` as the owner lets a test drop the watcher again with
        // RemoveAll(this).
        steps_.clear();
        last_ = GameData::Instance()->CoinAllNum();
        GameData::Instance()->GameDataChangeEvent.Add(this, [this](GameDataType t) {
            if (t != GameDataType::Diamond) return;
            steps_.push_back(GameData::Instance()->CoinAllNum() - last_);
            last_ = GameData::Instance()->CoinAllNum();
        });
    }
    // Copies of the flying coin picture still about (they join its parent after its own children).
    int FlyingCoins() {
        pl::Transform* coin = &Panel()->coinImage_BeCloned->transform();
        int n = 0;
        // A coin that has landed may still sit in the list until its destruction is carried out,
        // so those pending are not counted.
        for (pl::Transform* c : coin->parent()->children())
            n += c->GetSiblingIndex() > coin->GetSiblingIndex() && !c->gameObject().destroyPending();
        return n;
    }
    // Owns every skin, so no skin prize is left.
    void OwnEverySkin() {
        // Replaces the whole lock list with one owned entry per skin. GameData must already be
        // loaded, and it has to happen before the claw scene opens for the panel to start with no
        // skin to offer.
        GameData* data = GameData::Instance();
        std::vector<int> owned(SkinDataManager::Instance().AllSkinData().size(), GameData::kOwned);
        data->SetCloth_lock_list(owned);
    }
    // A missing object or text yields a marker string, so a wrong path shows up as a readable
    // mismatch and not as a crash.
    std::string TextOf(const std::string& path) {
        pl::GameObject* go = Find(path);
        auto* t = go ? go->GetComponent<pl::Text>() : nullptr;
        return t ? t->text : "(no text)";
    }

    // Read in SetUp, after all constructors have run, so a derived fixture can choose another
    // language in its constructor.
    const char* language_ = "en";
    pl::DeviceInfo device_;
    std::vector<int> steps_;
    int last_ = 0;
};

// ---- the camera ----

TEST_F(ClawPlayTest, TheCameraFitsTallScreensAndStaysOnOrdinaryOnes) {
    struct Case {
        int width, height;
        bool atTallest;
    };
    // Height over width is 1.78 for the first case and 2.17 for the second. The first should keep
    // the scene's own pose, the second should sit at trans_camera_1.
    for (Case c : {Case{1080, 1920, false}, Case{1080, 2340, true}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        pl::Screen::SetSize(c.width, c.height);
        // Only the first case loads the surviving objects. They last across scene loads, so the
        // second case reloads just the claw scene, which lets the camera be fitted to the new
        // size.
        if (!WWJManager::Instance()) ASSERT_NO_FATAL_FAILURE(Open(false));
        else ASSERT_NO_FATAL_FAILURE(Load(kClawScene));
        const pl::Vec3 cam = pl::Camera::main()->transform().position();
        const pl::Vec3 want = c.atTallest ? Machine().trans_camera_1->position() : T("Main Camera")->position();
        EXPECT_NEAR(cam.x, want.x, 1e-3f);
        EXPECT_NEAR(cam.y, want.y, 1e-3f);
        EXPECT_NEAR(cam.z, want.z, 1e-3f);
        if (!c.atTallest) {
            EXPECT_NEAR(cam.x, Machine().trans_camera_0->position().x, 1e-3f) << "the scene's camera is the 1.78 pose";
        }
    }
}

// ---- filling ----

TEST_F(ClawPlayTest, TheMachineFillsWithTwentyFiveCommonBallsOfEveryColourHeldByTheObstacleAtFirst) {
    // Opened without settling, so that the obstacle can still be seen in place after one second.
    // The wait further down brings the total to five seconds, past its removal at three.
    ASSERT_NO_FATAL_FAILURE(Open(false));
    Seconds(1.f);
    pl::Transform* obstacle = Machine().trans_obstacle.Get();
    ASSERT_NE(obstacle, nullptr);
    EXPECT_TRUE(obstacle->gameObject().activeSelf());
    Seconds(kFillSeconds);
    EXPECT_FALSE(obstacle->gameObject().activeSelf());
    const auto balls = Balls();
    // Balls() skips anything that dropped to the chute's level, so the full 25 also shows that
    // none was lost while filling.
    ASSERT_EQ(balls.size(), 25u);
    std::set<BallType> kinds;
    for (WWJBall* b : balls) kinds.insert(b->curentBallType);
    EXPECT_EQ(kinds, (std::set<BallType>{BallType::Common_blue, BallType::Common_yellow, BallType::Common_red}));
    // All of them lie inside the cabinet, none in the chute.
    for (WWJBall* b : balls) {
        const pl::Vec3 p = b->transform().position();
        EXPECT_LT(std::abs(p.x), 1.25f);
        EXPECT_LT(std::abs(p.z), 1.25f);
        EXPECT_LT(p.y, 2.4f);
    }
}

// ---- the stick and the button ----

TEST_F(ClawPlayTest, ADragOfTwoHundredPixelsUpTiltsTheStickToItsStopAndDrivesTheClawBack) {
    ASSERT_NO_FATAL_FAILURE(Open());
    ASSERT_NO_FATAL_FAILURE(Pay());
    const pl::Vec3 before = Carriage()->position();
    bot().Press(PlayBot::PointOf(Stick()));
    bot().MoveBy({0.f, 200.f}, 4);
    // Holding the stick over for 20 more frames gives the carriage time to travel, so that its
    // movement can be measured.
    bot().Wait(20);
    ASSERT_TRUE(RunBot(40));
    InputManager_WWJ* input = InputManager_WWJ::Instance();
    ASSERT_EQ(input->heldStick(), Stick());
    // Angles read back in the range 0 to 360, so a tilt of -40 shows as 320. The 200 pixels ask
    // for -60, which is 0.3 degrees a pixel, and the stop cuts it short.
    EXPECT_NEAR(Stick()->localEulerAngles().x, 320.f, 0.01f) << "clamped from -60 to -40";
    EXPECT_FLOAT_EQ(Machine().length_diao_para, 1.f);
    EXPECT_FLOAT_EQ(Machine().rotate_diao_para, 0.f);
    EXPECT_LT(Carriage()->position().x, before.x - 0.3f) << "pushed up: towards the back (-x)";
    EXPECT_NEAR(Carriage()->position().z, before.z, 1e-4f);
    bot().Release();
    ASSERT_TRUE(RunBot());
    // One more frame lets the release take effect before the resting position is noted; the ten
    // frames after it must then leave the carriage exactly there.
    Frame();
    const pl::Vec3 stopped = Carriage()->position();
    Frames(10);
    EXPECT_EQ(Carriage()->position(), stopped) << "letting go stops the carriage";
    EXPECT_NEAR(Stick()->localEulerAngles().x, 0.f, 1e-3f);
    EXPECT_FALSE(Machine().isUpdateHandRotateOrLength);
}

TEST_F(ClawPlayTest, TheCarriageStaysInsideItsTravelAndPassesAnEdgeByOneStepAtMost) {
    ASSERT_NO_FATAL_FAILURE(Open());
    ASSERT_NO_FATAL_FAILURE(Pay());
    // Full tilt right and down (towards the player) for three seconds: into the front right corner.
    float maxZ = -100.f;
    bot().TiltLever(Stick(), -1.f, 180, 1.f);
    // The highest z is tracked frame by frame, because the carriage could pass the edge and be
    // brought back before the tilt ends.
    for (int i = 0; i < 200 && !bot().Idle(); ++i) {
        Frame();
        maxZ = std::max(maxZ, Carriage()->position().z);
    }
    // The distance covered in one frame, which is the most the carriage may go beyond an edge.
    const float step = Machine().moveSpeed * kSceneFrameTime;
    EXPECT_LE(maxZ, Machine().x_max + step + 1e-4f);
    const pl::Vec3 p = Carriage()->position();
    // The limits are named for other axes than the world's: x_max bounds the carriage's world z,
    // and z_min bounds its world x, where it is the upper end.
    EXPECT_NEAR(p.z, Machine().x_max, step + 1e-4f);
    EXPECT_NEAR(p.x, Machine().z_min, step + 1e-4f);
}

TEST_F(ClawPlayTest, TwoFingersOnTheScreenDoNothingNotEvenLettingGoOfTheStick) {
    ASSERT_NO_FATAL_FAILURE(Open());
    ASSERT_NO_FATAL_FAILURE(Pay());
    bot().Press(PlayBot::PointOf(Stick()));
    // At the rate seen in the drag test, 0.3 degrees a pixel, 134 pixels ask for 40.2 degrees,
    // just enough to reach the stop at 40.
    bot().MoveBy({134.f, 0.f}, 4);
    ASSERT_TRUE(RunBot());
    Frame();
    const pl::Vec3 tilt = Stick()->localEulerAngles();
    ASSERT_GT(Machine().rotate_diao_para, 0.9f);
    const pl::Vec2 at = bot().pointer();
    // A second finger comes down, moves, and both lift: every frame shows two touches.
    for (pl::PointerFrame f : {pl::PointerFrame{false, true, false, at + pl::Vec2(0, 150), 2},
                               pl::PointerFrame{false, false, true, at + pl::Vec2(0, 150), 2}}) {
        // The frames are fed in by hand and the app is stepped directly, since the bot plays with
        // a single pointer. The last value of each is the touch count, 2, and the stick must stay
        // held even through the frame that lifts.
        pl::Input::SetFrame(f);
        app_.Frame(kSceneFrameTime);
    }
    EXPECT_EQ(Stick()->localEulerAngles(), tilt);
    EXPECT_EQ(InputManager_WWJ::Instance()->heldStick(), Stick()) << "the stick is still held";
    EXPECT_TRUE(Machine().isUpdateHandRotateOrLength);
    // Clears the hand-made pointer state so that it does not reach the next test.
    pl::Input::Reset();
}

TEST_F(ClawPlayTest, APressThatMissesTheConsoleMovesNothing) {
    ASSERT_NO_FATAL_FAILURE(Open());
    ASSERT_NO_FATAL_FAILURE(Pay());
    const pl::Vec3 before = Carriage()->position();
    // The same 200 pixel drag moves the claw when it starts on the stick. Here only the starting
    // point differs, so that is what the test isolates.
    bot().Press(PlayBot::Fixed({20.f, 20.f}));
    bot().MoveBy({0.f, 200.f}, 4);
    bot().Wait(20);
    bot().Release();
    ASSERT_TRUE(RunBot());
    EXPECT_FALSE(InputManager_WWJ::Instance()->mouseDown());
    EXPECT_EQ(Carriage()->position(), before);
}

TEST_F(ClawPlayTest, AMissDipsClosesRisesAndBringsTheConsoleBackWithoutAPrize) {
    ASSERT_NO_FATAL_FAILURE(Open());
    ASSERT_NO_FATAL_FAILURE(Pay());
    // The claw rests over the empty chute.
    ASSERT_EQ(CheckWWJ::Instance()->CurrentCollider(), nullptr);
    // The point where a caught ball is held hangs under the claw's head, and the head's child 0 is
    // the finger whose closing is measured below.
    pl::Transform* head = Machine().trans_ballTargetPoint->parent();
    const float carriageY = Carriage()->position().y;
    std::vector<StateType> states;
    Machine().GameStateChangeEvent.Add(this, [&](StateType s) { states.push_back(s); });
    const int coins = GameData::Instance()->CoinAllNum();
    const pl::Vec3 buttonRest = Button()->localPosition();
    bot().Tap(Button());
    ASSERT_TRUE(RunBot());
    EXPECT_EQ(Machine().GameState(), StateType::PutDown);
    // One grab per press: a second press while the claw is busy does nothing.
    bot().Tap(PlayBot::PointOf(Button(), OptionFloor::Instance()->OptionCamera()));
    ASSERT_TRUE(RunBot());
    Seconds(0.2f);
    EXPECT_NEAR(glm::distance(Button()->localPosition(), buttonRest), 0.f, 1e-3f) << "let go, the button is back up";
    // The dip and the closing are over by the time the state returns, so their extremes are
    // recorded while the frames run.
    float lowest = carriageY;
    float closed = 0.f;
    const int frames = RunUntil(
        [&] {
            lowest = std::min(lowest, Carriage()->position().y);
            closed = std::max(closed, head->GetChild(0)->localEulerAngles().z);
            return Machine().GameState() == StateType::OptionFloor;
        },
        5 * kFramesPerSecond);
    ASSERT_GT(frames, 0);
    EXPECT_NEAR(lowest, carriageY - WWJManager::kMissDip, 0.02f);
    EXPECT_NEAR(closed, WWJManager::kFingerAngle, 0.2f) << "finger 0 closed to (0, 0, 11)";
    EXPECT_NEAR(Carriage()->position().y, carriageY, 0.02f);
    // Exactly one PutDown shows that the second press started nothing, and the missing Success
    // shows that no prize was given.
    EXPECT_EQ(states, (std::vector<StateType>{StateType::PutDown, StateType::OptionFloor}));
    // The state changes back before the movements are finished; the console still has to rise and
    // the fingers to open.
    Seconds(1.2f);
    EXPECT_NEAR(OptionFloor::Instance()->Floor()->localPosition().y, 0.f, 0.01f) << "the console is back up";
    EXPECT_NEAR(head->GetChild(0)->localEulerAngles().z, 0.f, 0.2f) << "the fingers are open";
    EXPECT_EQ(GameData::Instance()->CoinAllNum(), coins);
    EXPECT_EQ(Panel()->num_canPay, 0) << "the play goes on: a miss costs nothing";
    EXPECT_EQ(Machine().GetBallType(), WWJManager::kPrizeNone);
    EXPECT_FALSE(Panel()->PrizeLayer()->gameObject().activeSelf());
}

// ---- catching ----

TEST_F(ClawPlayTest, ARefusingPlayerCatchesOneCommonBallIsPaidItAndLeavesForTheLevel) {
    ASSERT_NO_FATAL_FAILURE(Open());
    ClawBot claw(bot());
    // With false the bot turns down the offers, so the single paid play is also the last one.
    claw.Begin(false);
    const int coins = GameData::Instance()->CoinAllNum();
    int presses = 0;
    std::vector<StateType> states;
    // Presses are counted from the machine's own state changes, as a check on the bot's count that
    // does not depend on it.
    Machine().GameStateChangeEvent.Add(this, [&](StateType s) {
        states.push_back(s);
        presses += s == StateType::PutDown;
    });
    ASSERT_TRUE(PlayUntil(claw, [&] { return world().sceneName() != kClawScene; }, 60.f))
        << "grabs " << claw.grabs() << ", prizes " << claw.prizes().size();
    ASSERT_EQ(claw.prizes().size(), 1u);
    const int prize = std::stoi(claw.prizes().front());
    EXPECT_TRUE(prize == 400 || prize == 600 || prize == 800) << prize;
    // GameData survives the change of scene, so the total can still be read after the machine has
    // been left.
    EXPECT_EQ(GameData::Instance()->CoinAllNum(), coins + prize);
    EXPECT_EQ(claw.grabs(), 1) << "the bot presses only over a lit ball";
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(states.back(), StateType::Success);
    // rfind with position 0 can match only at the start, so this tests that the name begins with
    // "Scene_".
    EXPECT_EQ(world().sceneName().rfind("Scene_", 0), 0u) << world().sceneName();
}

TEST_F(ClawPlayTest, AWatchingPlayerTakesTheTwoMorePlaysOnceAndThePerfectBallAndGiftBoxComeIn) {
    ASSERT_NO_FATAL_FAILURE(Open());
    ClawBot claw(bot());
    claw.Begin(true);
    // Stops as soon as the panel marks the extra plays as taken, so num_canPay is read before
    // either of them is used.
    ASSERT_TRUE(PlayUntil(claw, [&] { return Panel()->isAleasyGetNewCoin; }, 60.f));
    EXPECT_EQ(Panel()->num_canPay, 2);
    Seconds(1.f);
    EXPECT_EQ(CountOf(BallType::Perfect), 1);
    // While a skin is still locked the two special balls are one Perfect and one GiftBox. With
    // none left both are Perfect, as a later test checks.
    EXPECT_EQ(CountOf(BallType::GiftBox), 1) << "a locked skin is left";
    // A second payout of the same kind grants nothing more.
    GameBridge::Instance()->CallBackEvent.Invoke(CallBackType::VedioWWJGetPayNum, "");
    EXPECT_EQ(Panel()->num_canPay, 2);
    ASSERT_TRUE(PlayUntil(claw, [&] { return world().sceneName() != kClawScene; }, 120.f))
        << "prizes " << claw.prizes().size();
    EXPECT_EQ(claw.prizes().size(), 3u) << "one play, then the two more";
    EXPECT_EQ(world().sceneName().rfind("Scene_", 0), 0u) << world().sceneName();
}

TEST_F(ClawPlayTest, TheHighlightedBallIsTheOneCaughtAndDeliveredToTheChute) {
    ASSERT_NO_FATAL_FAILURE(Open());
    ClawBot claw(bot());
    claw.Begin(false);
    pl::Collider* lit = nullptr;
    Machine().GameStateChangeEvent.Add(this, [&](StateType s) {
        // The collider is noted at the moment of the press, because what lies under the claw can
        // change as soon as it moves.
        if (s == StateType::PutDown) lit = CheckWWJ::Instance()->CurrentCollider();
    });
    // Partway: the claw carries its ball above the pile.
    ASSERT_TRUE(PlayUntil(claw, [&] { return lit != nullptr; }, 30.f));
    pl::Ref<pl::Transform> ball(&lit->transform());
    WWJBall* caught = ball->gameObject().GetComponent<WWJBall>();
    EXPECT_TRUE(caught->IsShowOutLine());
    // Success comes after the ball has been let go, so its final place and the machine's record of
    // it can both be checked from here on.
    ASSERT_TRUE(PlayUntil(claw, [&] { return Machine().GameState() == StateType::Success; }, 20.f));
    EXPECT_EQ(Machine().currentBall(), caught);
    EXPECT_FALSE(caught->IsShowOutLine());
    EXPECT_LT(ball->position().y, 0.9f) << "down the chute";
    EXPECT_NEAR(ball->position().x, Machine().trans_wwj_tarPos->position().x, 0.35f);
    EXPECT_NEAR(ball->position().z, Machine().trans_wwj_tarPos->position().z, 0.35f);
    // The prize number follows the colour: red is 1, yellow is 2, and blue, the only common colour
    // left, is 3.
    EXPECT_EQ(Machine().GetBallType(), caught->curentBallType == BallType::Common_red      ? 1
                                       : caught->curentBallType == BallType::Common_yellow ? 2
                                                                                           : 3);
}

// ---- the panel and its prizes ----

TEST_F(ClawPlayTest, CoinPrizesFlyInFifteenEqualCoinsAndOneMoreOnlyForARemainder) {
    struct Case {
        int coins;
        std::vector<int> steps;
    };
    // 2000 over 15 is 133 with 5 left (15 * 133 = 1995), so sixteen coins fly. 600 over 15 is
    // exactly 40, so there is no sixteenth.
    const std::vector<Case> cases = {
        {2000, [] {
             std::vector<int> v(15, 133);
             v.push_back(5);
             return v;
         }()},
        {600, std::vector<int>(15, 40)},
    };
    ASSERT_NO_FATAL_FAILURE(Open());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.coins);
        Panel()->num_canPay = 1;  // plays left: the flight ends with the play button, not the offer
        const int before = GameData::Instance()->CoinAllNum();
        WatchCoinSteps();
        Panel()->PlayDiamondFlyAni(c.coins, Panel()->coinImage_BeCloned.Get());
        // After a single frame all the copies must exist; they are counted here, before any can
        // land and disappear.
        Frame();
        EXPECT_EQ(FlyingCoins(), static_cast<int>(c.steps.size()));
        Seconds(2.f);
        std::vector<int> steps = steps_;
        // The coins may land in any order, so the steps are sorted from largest to smallest, which
        // puts a remainder such as 5 last, as in the expected list.
        std::sort(steps.rbegin(), steps.rend());
        EXPECT_EQ(steps, c.steps);
        EXPECT_EQ(GameData::Instance()->CoinAllNum(), before + c.coins);
        EXPECT_EQ(TextOf("Canvas/WWJPanel/CoinCounter/Amount"), std::to_string(before + c.coins));
        EXPECT_EQ(FlyingCoins(), 0);
        // Without this the first case's watcher would run beside the second's. Both share last_,
        // so each landing would add an extra step of 0 and the lists would differ.
        GameData::Instance()->GameDataChangeEvent.RemoveAll(this);
    }
}

TEST_F(ClawPlayTest, WithNoLockedSkinLeftTheTopPrizeIsABallAndTheSpecialBallsAreTwoPerfectOnes) {
    // The steps of Open are written out here because the skins have to be owned between loading
    // the data and loading the claw scene.
    ASSERT_NO_FATAL_FAILURE(LoadText(kLasting, "Lasting"));
    GameData::Instance()->StartLoadData();
    OwnEverySkin();
    ASSERT_NO_FATAL_FAILURE(Load(kClawScene));
    Seconds(kFillSeconds);
    EXPECT_EQ(Panel()->currSkin_needToBeUnlocked, WWJPanel::kNoSkin);
    EXPECT_FALSE(Panel()->image_skinIcon->gameObject().activeSelf());
    EXPECT_TRUE(Panel()->image_ball->gameObject().activeSelf());
    // The first coin prize collected with no play left: the offer, and the special balls.
    Panel()->num_canPay = 0;
    Panel()->PlayDiamondFlyAni(400, Panel()->coinImage_BeCloned.Get());
    // Long enough for the coins to land, the offer to appear and the special balls to come in.
    Seconds(2.5f);
    EXPECT_TRUE(Panel()->trans_btn_getCoin2->gameObject().activeSelf());
    EXPECT_EQ(CountOf(BallType::Perfect), 2);
    EXPECT_EQ(CountOf(BallType::GiftBox), 0);
}

TEST_F(ClawPlayTest, TheExtraPlaysAreOfferedOnceAndTheNextCollectionAfterThemLeaves) {
    ASSERT_NO_FATAL_FAILURE(Open());
    Panel()->num_canPay = 0;
    // Marks the offer as already used. With no play left either, collecting the prize has nothing
    // more to give and must lead out of the scene.
    Panel()->isAleasyGetNewCoin = true;
    Panel()->PlayDiamondFlyAni(400, Panel()->coinImage_BeCloned.Get());
    // A checked reference, because the button goes away with the scene while the loop below is
    // still asking for it.
    pl::Ref<pl::Transform> offer(Panel()->trans_btn_getCoin2.Get());
    bool offered = false;
    ASSERT_GT(RunUntil(
                  [&] {
                      // Once true it stays true, so an offer shown for only a few frames would be
                      // caught too.
                      offered = offered || (offer && offer->gameObject().activeSelf());
                      return world().sceneName() != kClawScene;
                  },
                  3 * kFramesPerSecond),
              0);
    EXPECT_FALSE(offered);
    EXPECT_EQ(world().sceneName().rfind("Scene_", 0), 0u);
}

TEST_F(ClawPlayTest, AGiftBoxCaughtAndRefusedWithNoPlayLeftLeavesAtOnce) {
    ASSERT_NO_FATAL_FAILURE(Open());
    ASSERT_NO_FATAL_FAILURE(Pay());
    // Paying has used up the only play, which is what makes a refusal lead straight out of the
    // machine.
    ASSERT_EQ(Panel()->num_canPay, 0);
    // The claw is moved over the heap and a gift box dropped right under it.
    Carriage()->SetPosition({-0.3f, Carriage()->position().y, 0.25f});
    // Adds the special balls with a gift box among them; the loop then picks it out from
    // everything tagged as a ball.
    Machine().Born2Ball(true);
    WWJBall* gift = nullptr;
    for (WWJBall* b : Balls(false))
        if (b->curentBallType == BallType::GiftBox && b->gameObject().activeSelf()) gift = b;
    ASSERT_NE(gift, nullptr);
    // Dropped at height 2.6 above the point where the claw was just put, so it lands on the heap
    // and not underneath it.
    gift->transform().SetPosition({-0.3f, 2.6f, 0.25f});
    Seconds(2.f);
    // Wherever it came to rest on the heap, the claw is put right over it.
    const pl::Vec3 g = gift->transform().position();
    // The clamp keeps the carriage within its travel. For world x the lower bound is z_max and the
    // upper one z_min, so swapping them to match their names would break std::clamp, which needs
    // the lower bound first.
    Carriage()->SetPosition({std::clamp(g.x, Machine().z_max, Machine().z_min), Carriage()->position().y,
                             std::clamp(g.z, Machine().x_min, Machine().x_max)});
    // A few frames let the check under the claw notice the ball at the new position before it is
    // asked for it.
    Frames(3);
    ASSERT_NE(CheckWWJ::Instance()->CurrentCollider(), nullptr);
    ASSERT_EQ(&CheckWWJ::Instance()->CurrentCollider()->gameObject(), &gift->gameObject()) << "on top of the heap";
    bot().Tap(Button());
    ASSERT_GT(RunUntil([&] { return Machine().GameState() == StateType::Success; }, 15 * kFramesPerSecond), 0);
    EXPECT_EQ(Machine().GetBallType(), WWJManager::kPrizeGift);
    pl::Transform* refuse = Panel()->trans_getSkinContainer->GetChild(WWJPanel::kSkinRefuseChild);
    // The refuse button grows into view, and it is tapped only when it is nearly full size.
    // Success alone does not mean that it can be pressed yet.
    ASSERT_GT(RunUntil([&] { return refuse->localScale().x >= 0.99f; }, 4 * kFramesPerSecond), 0);
    EXPECT_TRUE(Panel()->PrizeLayer()->gameObject().activeSelf());
    EXPECT_EQ(TextOf("Canvas/WWJPanel/Prize/SkinView/Title"), "You caught the gift box!");
    // Noted before the refusal, since leaving moves the index on by one and would hide the value
    // to compare with.
    const int offered = MyTool::currentSelectSkinIndex;
    const int skin = GameData::Instance()->CurrentClothId();
    bot().Tap(PlayBot::PointOfUi(refuse));
    ASSERT_TRUE(RunBot());
    Frames(2);
    EXPECT_EQ(world().sceneName().rfind("Scene_", 0), 0u) << world().sceneName();
    EXPECT_EQ(MyTool::currentSelectSkinIndex, offered + 1) << "the next visit offers the next skin";
    EXPECT_EQ(GameData::Instance()->CurrentClothId(), skin);
}

TEST_F(ClawPlayTest, TheGiftBoxSkinTakenForAVideoIsOwnedWornAndDressesTheConsole) {
    ASSERT_NO_FATAL_FAILURE(Open());
    const int prize = Panel()->currSkin_needToBeUnlocked;
    ASSERT_GT(prize, 0);
    // Sets up the kind of reward the bridge is waiting for, so that the event raised below stands
    // for a finished video without one being played.
    GameBridge::Instance()->SetVedioBackType(CallBackType::VedioWWJGetSkin);
    // The last play caught the box, its view is up, and the video pays.
    Panel()->num_canPay = 0;
    Panel()->PrizeLayer()->gameObject().SetActive(true);
    GameBridge::Instance()->CallBackEvent.Invoke(CallBackType::VedioWWJGetSkin, "");
    EXPECT_EQ(GameData::Instance()->CurrentClothId(), prize);
    EXPECT_EQ(GameData::Instance()->Cloth_lock_list()[static_cast<size_t>(prize)], GameData::kOwned);
    EXPECT_TRUE(GameData::Instance()->isUnLockSkinByWWJ);
    pl::Transform* oldConsole = &OptionFloor::Instance()->transform();
    // A reference that turns false when its object is destroyed, which is how the test sees that
    // the first console is really gone.
    pl::Ref<pl::Transform> old(oldConsole);
    Seconds(1.f);
    EXPECT_FALSE(old) << "the first console is gone";
    ASSERT_NE(OptionFloor::Instance(), nullptr);
    EXPECT_EQ(&OptionFloor::Instance()->transform(), Machine().option_beifen.Get()) << "the spare one took over";
    // The swap of consoles is checked while the machine is still open; only after this further
    // wait must the scene have changed.
    Seconds(2.f);
    EXPECT_NE(world().sceneName(), kClawScene) << "no play was left, so the machine is left";
}

TEST_F(ClawPlayTest, LeavingWhileCoinsAreInTheAirStillPaysThemAll) {
    ASSERT_NO_FATAL_FAILURE(Open());
    const int before = GameData::Instance()->CoinAllNum();
    // 800 goes out as fifteen coins of 53 and one of 5, so a single coin lost on leaving would
    // show in the total.
    Panel()->PlayDiamondFlyAni(800, Panel()->coinImage_BeCloned.Get());
    Seconds(0.6f);  // burst out, none landed yet
    // Guards the test itself: if all the coins had landed already, leaving would have nothing left
    // to pay and the result would prove nothing.
    ASSERT_LT(GameData::Instance()->CoinAllNum(), before + 800);
    bot().Tap(PlayBot::PointOfUi(T("Canvas/WWJPanel/LeaveBtn")));
    ASSERT_TRUE(RunBot());
    Frames(2);
    ASSERT_NE(world().sceneName(), kClawScene);
    EXPECT_EQ(GameData::Instance()->CoinAllNum(), before + 800);
}

TEST_F(ClawPlayTest, TheLeaveButtonOpensTheCurrentLevelAndMovesTheSkinOfferOn) {
    ASSERT_NO_FATAL_FAILURE(Open());
    GameData::Instance()->SetLevelID(2);
    // The expected scene name is asked for before the tap, while the level is the one just set.
    const std::string level = LoadSceneManager::Instance()->GetLevelId_SceneIndex();
    const int offered = MyTool::currentSelectSkinIndex;
    bot().Tap(PlayBot::PointOfUi(T("Canvas/WWJPanel/LeaveBtn")));
    ASSERT_TRUE(RunBot());
    Frames(2);
    EXPECT_EQ(world().sceneName(), level);
    // Leaving without playing moves the offer on as well, just as refusing the gift box does.
    EXPECT_EQ(MyTool::currentSelectSkinIndex, offered + 1);
}

class ClawPlayTestZh : public ClawPlayTest {
protected:
    // Takes effect because the language is handed to the device in SetUp, which runs after
    // construction and before the scene loads its texts.
    ClawPlayTestZh() { language_ = "zh"; }
};

TEST_F(ClawPlayTestZh, ThePanelReadsInChinese) {
    // The labels are checked straight after loading, so there is no need to wait for the balls to
    // settle.
    ASSERT_NO_FATAL_FAILURE(Open(false));
    EXPECT_EQ(TextOf("Canvas/WWJPanel/PlayBtn/Label"), "开始");
    EXPECT_EQ(TextOf("Canvas/WWJPanel/Plays/One/Label"), "剩余 1 次");
    EXPECT_EQ(TextOf("Canvas/WWJPanel/Tip"), "拨动摇杆移动爪子，按下按钮抓取");
}

}  // namespace
}  // namespace plumbline::test
