// The hint hand, the countdown, the swing and the small effect components on their own.
#include "../flow/FlowFixture.h"

#include "level/components/AniCollect2.h"
#include "level/components/ChangeColor.h"
#include "level/components/EfectControl.h"
#include "level/components/ExploreAct.h"
#include "level/components/Shark.h"
#include "physics/BoxCollider.h"
#include "render/MeshRenderer.h"
#include "render/ParticleSystem.h"
#include "level/components/DirectorControl.h"
#include "level/components/Timer.h"
#include "scene/GameObject.h"
#include "ui/Text.h"
#include "ui/UiImage.h"

namespace plumbline::test {

namespace {

// Each object's path below matters: the tests look objects up by path, and the component fields
// use the same names. EIGHT is not YAML but a placeholder that HandScene swaps for true or false,
// so this text is not loaded as it stands.
constexpr const char* kHandScene = R"(
objects:
  - name: Canvas
    components: [Canvas: {}]
    children:
      - name: Hand
        components:
          - RectTransform: {}
          - DirectorControl: {ima_1: "@./Open:Image", ima_2: "@./Open/Press:Image", point1: "@./P1", point2: "@./P2",
                              moveTime: 1.0, isDirect_8Shape: EIGHT}
        children:
          - name: P1
            components: [RectTransform: {anchoredPosition: [-100, 0]}]
          - name: P2
            components: [RectTransform: {anchoredPosition: [200, 50]}]
          - name: Open
            components: [RectTransform: {}, Image: {sprite: main_hand_open}]
            children:
              - name: Press
                components: [RectTransform: {}, Image: {sprite: main_hand_press}]
)";

// Replaces the five characters of EIGHT. The placeholder has to stay in the scene text, because
// replace throws when find returns npos.
std::string HandScene(bool eight) {
    std::string s = kHandScene;
    s.replace(s.find("EIGHT"), 5, eight ? "true" : "false");
    return s;
}

}  // namespace

class PropComponentsTest : public FlowFixture {
protected:
    // By path from a root, inactive objects too.
    pl::GameObject* Get(const std::string& path) {
        // The part before the first slash goes through the world lookup, and the rest is searched
        // from that root's transform. A missing root returns null without a failure, while a
        // missing child also records one.
        const size_t slash = path.find('/');
        pl::GameObject* root = world().Find(path.substr(0, slash));
        if (!root || slash == std::string::npos) return root;
        pl::Transform* t = root->transform().Find(path.substr(slash + 1));
        EXPECT_NE(t, nullptr) << path;
        return t ? &t->gameObject() : nullptr;
    }
    pl::Vec3 OpenPos() { return Get("Canvas/Hand/Open")->transform().localPosition(); }
    // Adding 0.5 before the cast rounds to the nearest whole frame instead of cutting down. With
    // frames of 1/60 s, 0.35 s becomes 21 frames even if the division lands slightly under 21.
    void RunSeconds(float s) { Frames(static_cast<int>(s / kFrameTime + 0.5f)); }
};

// One loop here lasts 2.0 s: 0.3 s open, 0.2 s press, 1.0 s drag and 0.5 s pause. The checks fall
// at about 0.35 s, 1.55 s and 2.15 s, each just past a boundary, so changing one of these lengths
// means moving the checks too.
TEST_F(PropComponentsTest, HintHandDragsFromPointOneToPointTwoAndLoops) {
    LoadScene(HandScene(false), "Hands");
    Frame();
    EXPECT_NEAR(OpenPos().x, -100.f, 1e-3f);
    EXPECT_FALSE(Get("Canvas/Hand/Open/Press")->activeSelf());
    RunSeconds(0.35f);
    EXPECT_TRUE(Get("Canvas/Hand/Open/Press")->activeSelf()) << "pressing after 0.3 s";
    RunSeconds(1.2f);  // 0.2 s press + 1.0 s drag
    EXPECT_NEAR(OpenPos().x, 200.f, 1.f);
    EXPECT_NEAR(OpenPos().y, 50.f, 1.f);
    RunSeconds(0.6f);  // the 0.5 s pause, then back at point1
    EXPECT_NEAR(OpenPos().x, -100.f, 1e-3f);
}

TEST_F(PropComponentsTest, HintHandDisabledMidDragRestartsAtPointOne) {
    LoadScene(HandScene(false), "Hands");
    // The drag runs from 0.5 s to 1.5 s, so at 1.0 s the hand is well inside it, whatever the
    // easing.
    RunSeconds(1.0f);
    const float mid = OpenPos().x;
    EXPECT_GT(mid, -100.f);
    EXPECT_LT(mid, 200.f);
    pl::GameObject* hand = Get("Canvas/Hand");
    hand->SetActive(false);
    RunSeconds(1.0f);
    EXPECT_NEAR(OpenPos().x, mid, 1e-3f) << "the drag stops with the hand";
    hand->SetActive(true);
    // One frame is enough for the restart, and it is still in the opening 0.3 s, so the hand must
    // be exactly at point1.
    Frame();
    EXPECT_NEAR(OpenPos().x, -100.f, 1e-3f);
}

TEST_F(PropComponentsTest, EightShapeHandNeverMovesByItself) {
    LoadScene(HandScene(true), "Hands");
    RunSeconds(4.f);
    EXPECT_NEAR(OpenPos().x, -100.f, 1e-3f);
    EXPECT_TRUE(Get("Canvas/Hand/Open/Press")->activeSelf());
}

TEST_F(PropComponentsTest, HintHandButtonsHideAndShowAndOffsetsMoveThePoints) {
    LoadScene(HandScene(false), "Hands");
    Frame();
    auto* dc = Find<DirectorControl>("Canvas/Hand");
    dc->OnClickDirect(DirectorControl::kBtnHide);
    // Hiding works through scale and not through activeSelf, so the object stays active and keeps
    // its position.
    EXPECT_EQ(Get("Canvas/Hand/Open")->transform().localScale().x, 0.f);
    dc->OnClickDirect(DirectorControl::kBtnShow);
    EXPECT_EQ(Get("Canvas/Hand/Open")->transform().localScale().x, 1.f);
    // The vector is an offset added to both points, not a new position: P1 goes from y 0 to -20
    // and P2 from x 200 to 210.
    dc->ResetDirectPos_direct_4({10, -20, 0});
    EXPECT_NEAR(Get("Canvas/Hand/P1")->transform().localPosition().y, -20.f, 1e-3f);
    EXPECT_NEAR(Get("Canvas/Hand/P2")->transform().localPosition().x, 210.f, 1e-3f);
    // Taken after the points have moved, so that the next check measures only the shift made by
    // the following call.
    const pl::Vec3 before = OpenPos();
    dc->ResetDirectPos_direct_3({-27, -85, 0});
    EXPECT_NEAR(OpenPos().y, before.y - 85.f, 1e-3f) << "the pressing image's parent moves";
}

TEST(TimerFormat, MinutesAndSecondsWithLeadingZeros) {
    // 69 splits into 1 minute and 9 seconds, which needs padding on both sides. 599 is the last
    // value before the minutes reach two digits of their own.
    const std::pair<int, const char*> cases[] = {{120, "02:00"}, {69, "01:09"}, {9, "00:09"}, {599, "09:59"}, {0, "00:00"}};
    for (const auto& [s, text] : cases) EXPECT_EQ(Timer::Format(s), text) << s;
}

TEST_F(PropComponentsTest, TimerCountsDownEverySecondAndStopsAtZero) {
    LoadScene(R"(
objects:
  - name: Canvas
    components: [Canvas: {}]
    children:
      - name: Clock
        components: [RectTransform: {}, Text: {text: ""}]
  - name: Timer
    components: [Timer: {text_UI: "@Canvas/Clock:Text", num: 3}]
)", "Clock");
    Frame();
    auto* text = Find<pl::Text>("Canvas/Clock");
    EXPECT_EQ(text->text, "00:03");
    // The extra 0.05 s puts the check clearly after the first one-second tick and far from the
    // second.
    RunSeconds(1.05f);
    EXPECT_EQ(text->text, "00:02");
    // About 4 s have now passed for a count of 3, so at least one more tick would have been due.
    // Zero here shows that the count does not run on into negative numbers.
    RunSeconds(3.f);
    EXPECT_EQ(text->text, "00:00");
    EXPECT_EQ(Find<Timer>("Timer")->num, 0);
}

TEST(AniCollect2Angle, MapsIntoMinus180To180) {
    // The range is open at -180 and closed at 180, so -180 and 540 both give 180. The others move
    // by one full turn: 190 - 360 = -170 and -350 + 360 = 10.
    const std::pair<float, float> cases[] = {{0, 0}, {180, 180}, {-180, 180}, {190, -170}, {359, -1}, {-350, 10}, {540, 180}};
    for (const auto& [in, out] : cases) EXPECT_NEAR(AniCollect2::SignedAngle(in), out, 1e-3f) << in;
}

TEST_F(PropComponentsTest, SwingStartsAfterTwoSecondsAndStaysWithinItsBounds) {
    LoadScene(R"(
objects:
  - name: Prop
    components: [AniCollect2: {}]
)", "Swing");
    // Just short of the two-second delay, so any turn seen here would mean an early start.
    RunSeconds(1.9f);
    auto* prop = Get("Prop");
    EXPECT_NEAR(prop->transform().localEulerAngles().y, 0.f, 1e-3f);
    float lo = 0, hi = 0;
    for (int i = 0; i < 60 * 12; ++i) {
        Frame();
        // Euler angles may read back as 0 to 360, where a swing to -25 shows as 335. Without the
        // signed form, lo would stay at 0 and hi would jump to about 335.
        const float y = AniCollect2::SignedAngle(prop->transform().localEulerAngles().y);
        lo = std::min(lo, y);
        hi = std::max(hi, y);
    }
    // 10 degrees per second: out to +25 in 2.5 s, back and down to -25 within the 12 s.
    EXPECT_NEAR(hi, 25.f, 0.5f);
    EXPECT_NEAR(lo, -25.f, 0.5f);
}

TEST_F(PropComponentsTest, SharkSwimsOffOnceThePlayerTouchedItAndTheWatchedTurnIsLate) {
    LoadScene(R"(
objects:
  - name: Player
    tag: Player
    components: [BoxCollider: {}]
  - name: Stone
    components: [BoxCollider: {}]
  - name: Fish
    rotation: [0, 90, 0]
  - name: Turner
  - name: Shark
    components:
      - BoxCollider: {isTrigger: true}
      - Shark: {co: "@Shark:BoxCollider", sharkTrans: "@Fish", checkTrans: "@Turner"}
)", "Sea");
    Frame();
    auto* shark = Find<Shark>("Shark");
    auto* player = Find<pl::BoxCollider>("Player");
    // The trigger handler is called directly, so no bodies have to be moved into contact. Stone
    // has a collider but no Player tag, which makes the tag the only difference between the two
    // calls.
    shark->OnTriggerEnter(*Find<pl::BoxCollider>("Stone"));
    EXPECT_FALSE(shark->isNeedCheckFly) << "only the player arms it";
    shark->OnTriggerEnter(*player);
    EXPECT_TRUE(shark->isNeedCheckFly);
    EXPECT_FALSE(Find<pl::BoxCollider>("Shark")->enabled());
    pl::Transform& turner = Get("Turner")->transform();
    // The turn is polled per frame, so each angle needs a Frame before its check. 269 still keeps
    // the shark waiting and 300 releases it, which puts the threshold between those two.
    for (float y : {0.f, 90.f, 269.f}) {
        turner.SetLocalEulerAngles({0, y, 0});
        Frame();
        EXPECT_TRUE(shark->isNeedCheckFly) << y;
    }
    turner.SetLocalEulerAngles({0, 300, 0});
    Frame();
    EXPECT_FALSE(shark->isNeedCheckFly);
    RunSeconds(8.2f);
    // Forward of a fish turned 90 degrees about y is +x.
    EXPECT_NEAR(Get("Fish")->transform().position().x, Shark::kSwimDistance, 0.05f);
    // The shark's collider is already off by now, so a direct call is the way to try a second
    // contact.
    shark->OnTriggerEnter(*player);
    EXPECT_FALSE(shark->isNeedCheckFly) << "a second contact does nothing";
}

TEST_F(PropComponentsTest, EffectStartSizeShrinksToNothing) {
    LoadScene(R"(
objects:
  - name: Sparks
    components:
      - ParticleSystem: {startSize: [0.2, 0.6], playOnAwake: false}
      - EfectControl: {par: "@Sparks:ParticleSystem"}
)", "Fx");
    Frame();
    auto* fx = Find<EfectControl>("Sparks");
    auto* par = Find<pl::ParticleSystem>("Sparks");
    // The value starts from the upper end of the startSize range, 0.6 and not 0.2. The tolerance
    // leaves room for a first tween step within this frame.
    EXPECT_NEAR(fx->maxValue, 0.6f, 0.01f);
    RunSeconds(1.5f);
    EXPECT_LT(fx->maxValue, 0.6f);
    EXPECT_GT(fx->maxValue, 0.f);
    // The emitter takes the value each frame (before that frame's tween step).
    EXPECT_LT(par->startSize().y, 0.6f);
    EXPECT_GT(par->startSize().y, 0.f);
    // Brings the total to about 3.1 s, past the end of the shrink. Both ends of the size range
    // must then be zero, not just the upper one that maxValue follows.
    RunSeconds(1.6f);
    EXPECT_NEAR(par->startSize().x, 0.f, 1e-4f);
    EXPECT_NEAR(par->startSize().y, 0.f, 1e-4f);
}

// Only mesh_1 and mesh_3 are set, so the component has to cope with a gap between its slots.
TEST_F(PropComponentsTest, MaterialSwapPutsTheSwatchOnEverySetRendererWhenEnabled) {
    LoadScene(R"(
objects:
  - name: Swatch
    components: [MeshRenderer: {primitive: Box, color: [1, 0, 0, 1]}]
  - name: Plain
    components: [MeshRenderer: {primitive: Box}]
  - name: A
    components: [MeshRenderer: {primitive: Box}]
  - name: B
    components: [MeshRenderer: {primitive: Box}]
  - name: Swap
    components: [ChangeColor: {mesh_1: "@A:MeshRenderer", mesh_3: "@B:MeshRenderer", material: "@Swatch:MeshRenderer"}]
)", "Swap");
    Frame();
    auto* swatch = Find<pl::MeshRenderer>("Swatch");
    auto* a = Find<pl::MeshRenderer>("A");
    EXPECT_EQ(a->sharedMaterial(), swatch->sharedMaterial());
    EXPECT_EQ(Find<pl::MeshRenderer>("B")->sharedMaterial(), swatch->sharedMaterial());
    pl::GameObject* swap = Get("Swap");
    // The swap is switched off before A gets another material, so that only the later enable can
    // bring the swatch back.
    swap->SetActive(false);
    a->SetSharedMaterial(Find<pl::MeshRenderer>("Plain")->sharedMaterial());
    // Proves that Plain's material really differs from the swatch. If the two were the same, the
    // last check would pass without any swap.
    EXPECT_NE(a->sharedMaterial(), swatch->sharedMaterial());
    swap->SetActive(true);
    EXPECT_EQ(a->sharedMaterial(), swatch->sharedMaterial()) << "again on every enable";
}

TEST_F(PropComponentsTest, ExplosionDetachesTheBlastAndThrowsTheObjectUpAndAway) {
    LoadScene(R"(
objects:
  - name: Crate
    position: [1, 0, 0]
    children:
      - name: Tnt
        position: [0, 1, 0]
        components: [MeshRenderer: {primitive: Box}]
        children:
          - name: Blast
            active: false
  - name: Barrel
    position: [0, 2, 0]
  - name: Fx
    components: [ExploreAct: {TntTrans: "@Crate/Tnt", exporeObs: "@Barrel"}]
)", "Boom");
    Frame();
    pl::GameObject* tnt = Get("Tnt");
    // The lines after this use the pointer, so a failed lookup has to end the test here.
    ASSERT_NE(tnt, nullptr) << "detached to the scene root";
    EXPECT_EQ(tnt->transform().parent(), nullptr);
    // Under Crate the local x was 0 and the world x was 1. Reading 1 with no parent shows that the
    // detach kept the world position and not the local one.
    EXPECT_NEAR(tnt->transform().position().x, 1.f, 1e-4f) << "keeps its place";
    EXPECT_TRUE(Get("Tnt/Blast")->activeSelf());
    EXPECT_FALSE(tnt->GetComponent<pl::MeshRenderer>()->enabled());
    RunSeconds(ExploreAct::kThrowTime + 0.1f);
    // No camera here: the forward part is the world's +z.
    const pl::Vec3 p = Get("Barrel")->transform().position();
    // The throw is relative to where the object stood: Barrel starts at y 2, so kThrowUp.y is
    // added to that.
    EXPECT_NEAR(p.y, 2.f + ExploreAct::kThrowUp.y, 1e-2f);
    EXPECT_NEAR(p.z, 1.f, 1e-2f);
}

}  // namespace plumbline::test
