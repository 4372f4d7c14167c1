/*
 * Checks the option floor console as built from its templates: how it takes on a skin's look, how
 * its floor, button and marks move, and how it hands its camera and lever indices to other code.
 * Tests load a fresh console through LoadConsole, which also runs one frame, then call the
 * component directly and inspect the object tree. Movements are checked by stepping game time with
 * RunFor, because tweens advance only when the fixture runs frames. The console instance, the
 * camera receiver, the tween engine and the skin data are shared between tests, so the base
 * fixture cleans up after each one.
 */
#include <gtest/gtest.h>

#include "ConsoleFixture.h"
#include "render/Camera.h"
#include "scene/Layers.h"

namespace plumbline::test {
namespace {

constexpr float kEps = 1e-3f;

class OptionFloorTest : public ConsoleTest {};

// Part 0 of a look lands in slot 0 and part 1 in slot 1, each at the slot's origin, while the
// slot's own model is hidden.
void ExpectDressed(pl::Transform* holder, const char* part0, const char* part1) {
    ASSERT_NE(holder, nullptr);
    const char* names[2] = {part0, part1};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(holder->gameObject().name() + " slot " + std::to_string(i));
        pl::Transform* slot = holder->GetChild(i);
        ASSERT_NE(slot, nullptr);
        // Only the slot's renderer is switched off. The slot object has to stay active, because
        // the new part hangs below it and would vanish with it.
        EXPECT_FALSE(slot->gameObject().GetComponent<pl::MeshRenderer>()->enabled());
        // Exactly one child shows that the part was moved in once and that nothing else came
        // along.
        ASSERT_EQ(slot->childCount(), 1);
        pl::Transform* part = slot->GetChild(0);
        EXPECT_EQ(part->gameObject().name(), names[i]);
        EXPECT_NEAR(glm::length(part->localPosition()), 0.f, kEps);
        EXPECT_NEAR(part->localScale().x, 1.f, kEps);
        EXPECT_TRUE(part->gameObject().GetComponent<pl::MeshRenderer>()->enabled());
    }
}

// LoadConsole stores the selected skin as "3/0" before the scene loads. ChangeSkinBaseId then
// works out the look from the worn skin, while ChangeSkin takes the look number directly.
TEST_F(OptionFloorTest, ThreeLeverConsoleTakesTheLookOfTheWornSkin) {
    OptionFloor& floor = LoadConsole("OptionFloor", 3);
    const size_t before = world.objectCount();
    floor.ChangeSkinBaseId();  // skin 3 wears look 3
    pl::Transform* base = Find("OptionFloor/Floor/Kind180/Base");
    EXPECT_FALSE(RendererOn(base));
    ASSERT_EQ(base->childCount(), 1);
    EXPECT_EQ(base->GetChild(0)->gameObject().name(), "GZT_3");
    EXPECT_NEAR(glm::length(base->GetChild(0)->localPosition()), 0.f, kEps);
    // All three levers receive parts with the same names, so this check cannot tell a red part
    // from a blue one. The colour checks below do that.
    for (const char* lever : {"Red", "Yellow", "Blue"})
        ExpectDressed(Find(std::string("OptionFloor/Floor/Kind180/") + lever), "Shaft", "Knob");
    // The knobs come from the lever templates in R, Y, B order: each has its own colour.
    auto knobColor = [&](const char* lever) {
        // Child 0 of the knob slot is the part that was moved in; the slot's own material belongs
        // to the hidden model.
        return Find(std::string("OptionFloor/Floor/Kind180/") + lever + "/Knob")
            ->GetChild(0)->gameObject().GetComponent<pl::MeshRenderer>()->material()->color;
    };
    EXPECT_NE(knobColor("Red"), knobColor("Yellow"));
    EXPECT_NE(knobColor("Yellow"), knobColor("Blue"));
    EXPECT_GT(knobColor("Red").r, knobColor("Red").b) << "the red lever gets the _R parts";
    EXPECT_GT(knobColor("Blue").b, knobColor("Blue").r) << "the blue lever gets the _B parts";
    // The emptied lever copies stay at the root, shrunk to nothing.
    int emptied = 0;
    for (pl::GameObject* root : world.roots()) {
        // rfind with position 0 is a prefix test: it matches only names that start with CZG_3_.
        if (root->name().rfind("CZG_3_", 0) != 0) continue;
        ++emptied;
        EXPECT_EQ(root->transform().childCount(), 0);
        EXPECT_EQ(root->transform().localScale(), pl::Vec3(0.f));
    }
    // One emptied copy for each of the three levers.
    EXPECT_EQ(emptied, 3);
    // The stick console is not touched.
    EXPECT_TRUE(RendererOn(Find("OptionFloor/Floor/Kind360/Base")));
    EXPECT_GT(world.objectCount(), before);
    // A second change adds a second base in the same holder.
    floor.ChangeSkin(5);
    // Changing the look does not remove the earlier base, so the count goes from 1 to 2.
    EXPECT_EQ(base->childCount(), 2);
}

// An unchanged object count shows that neither case leaves a partly built look behind. The
// renderer checks at the end show that the console's own models were not hidden first and then
// left without a replacement.
TEST_F(OptionFloorTest, LookZeroAndMissingTemplatesLeaveTheConsoleAsItIs) {
    OptionFloor& floor = LoadConsole();
    const size_t before = world.objectCount();
    floor.ChangeSkin(0);
    floor.ChangeSkinBaseId();  // a new player wears skin 0, look 0
    EXPECT_EQ(world.objectCount(), before);
    {
        LogCapture log;
        floor.ChangeSkin(99);
        // A missing template is reported by its path and is otherwise harmless: the call returns
        // and the console keeps its look.
        EXPECT_NE(log.Text().find("Console/GZT_99"), std::string::npos) << log.Text();
    }
    EXPECT_EQ(world.objectCount(), before);
    EXPECT_TRUE(RendererOn(Find("OptionFloor/Floor/Kind180/Base")));
    EXPECT_TRUE(RendererOn(Find("OptionFloor/Floor/Kind180/Red/Knob")));
}

// The stick and the button holder follow the same two-slot layout as a lever, so ExpectDressed
// serves for them too.
TEST_F(OptionFloorTest, StickConsoleReplacesBaseStickAndButtonOnly) {
    OptionFloor& floor = LoadConsole("OptionFloor_360");
    floor.ChangeSkin(2);
    pl::Transform* base = Find("OptionFloor/Floor/Kind360/Base");
    EXPECT_FALSE(RendererOn(base));
    ASSERT_EQ(base->childCount(), 1);
    EXPECT_EQ(base->GetChild(0)->gameObject().name(), "GZT_2");
    ExpectDressed(Find("OptionFloor/Floor/Kind360/Stick"), "Shaft", "Grip");
    ExpectDressed(Find("OptionFloor/Floor/Kind360/ButtonHolder"), "Rim", "Cap");
    // The inactive three-lever console keeps its looks.
    pl::Transform* leverBase = Find("OptionFloor/Floor/Kind180/Base");
    ASSERT_NE(leverBase, nullptr);
    EXPECT_EQ(leverBase->childCount(), 0);
    EXPECT_TRUE(leverBase->gameObject().GetComponent<pl::MeshRenderer>()->enabled());
}

// The two ways down end at different depths: an untweened lowering jumps to -5, a tweened one
// stops at -3. Starting the rise from -5 gives it a distance to cover, so the check after 0.5 s
// can catch it between the ends.
TEST_F(OptionFloorTest, FloorLowersAtOnceOrByTweenAndRises) {
    OptionFloor& floor = LoadConsole();
    pl::Transform* f = floor.Floor();
    ASSERT_NE(f, nullptr);
    floor.UpDownOptionFloor(false, false);
    EXPECT_NEAR(f->localPosition().y, -5.f, kEps) << "an untweened lowering is immediate";
    floor.UpDownOptionFloor(true, true);
    RunFor(0.5f);
    EXPECT_GT(f->localPosition().y, -5.f);
    EXPECT_LT(f->localPosition().y, 0.f);
    // 0.5 s and 0.55 s add up to 1.05 s, just past the 1 s tween, so frame rounding cannot leave
    // it unfinished.
    RunFor(0.55f);
    EXPECT_NEAR(glm::length(f->localPosition()), 0.f, kEps) << "raised to local zero over 1 s";
    floor.UpDownOptionFloor(false, true);
    Frame();
    // One frame after the call the floor must still be above its target, which an immediate move
    // would fail.
    EXPECT_GT(f->localPosition().y, -3.f + kEps) << "a tweened lowering takes its time";
    RunFor(1.05f);
    EXPECT_NEAR(f->localPosition().y, -3.f, kEps);
}

// Off the phone the bridge logs each banner request; the console asks for one per move.
TEST_F(OptionFloorTest, RaisingHidesTheBannerAndLoweringShowsIt) {
    OptionFloor& floor = LoadConsole();
    // The bridge is added after the console has loaded; it has to exist by the time of the first
    // move.
    pl::GameObject* bridge = world.CreateObject("GameBridge");
    bridge->AddComponent("GameBridge");
    struct Case {
        bool isUp, isNeedTween;
        const char* log;
    };
    for (const Case& c : {Case{true, true, "OnClickHideBanner"}, Case{false, true, "OnClickShowBanner"},
                          Case{false, false, "OnClickShowBanner"}}) {
        SCOPED_TRACE(c.log);
        // A new capture for each case keeps a line logged by an earlier move from satisfying this
        // one.
        LogCapture log;
        floor.UpDownOptionFloor(c.isUp, c.isNeedTween);
        EXPECT_NE(log.Text().find(c.log), std::string::npos) << log.Text();
        // The opposite request must be absent, so a move that asked for both would fail.
        EXPECT_EQ(log.Text().find(c.isUp ? "OnClickShowBanner" : "OnClickHideBanner"), std::string::npos);
    }
}

TEST_F(OptionFloorTest, ButtonGoesDownAndBackToWhereItStarted) {
    OptionFloor& floor = LoadConsole("OptionFloor_360");
    pl::Transform* btn = floor.buttonTrans.Get();
    ASSERT_NE(btn, nullptr);
    // The resting place comes from the template, so the press is measured against it: 0.06 down,
    // and later back to the same point on all three axes.
    const pl::Vec3 start = btn->localPosition();
    floor.PlayBtnUpDown(false);
    RunFor(0.12f);
    EXPECT_NEAR(btn->localPosition().y, start.y - 0.06f, kEps);
    floor.PlayBtnUpDown(true);
    RunFor(0.12f);
    EXPECT_NEAR(glm::length(btn->localPosition() - start), 0.f, kEps);
}

// The mark's scale runs 0, 1.2, 1, 0. The samples add up to 0.28 s, 0.5 s and 0.92 s, so they fall
// just before the peak at 0.3 s, after the settling at 0.45 s and after the end at 0.9 s.
TEST_F(OptionFloorTest, MarkShowsOnlyTheRightKindAndPulsesAway) {
    for (bool isRight : {true, false}) {
        SCOPED_TRACE(isRight ? "right" : "wrong");
        OptionFloor& floor = LoadConsole();
        pl::Transform* marks = floor.trans_wrong_right.Get();
        ASSERT_NE(marks, nullptr);
        floor.PlayRightWrongAni(isRight);
        EXPECT_EQ(marks->GetChild(OptionFloor::kRightMarkChild)->gameObject().activeSelf(), isRight);
        EXPECT_EQ(marks->GetChild(OptionFloor::kWrongMarkChild)->gameObject().activeSelf(), !isRight);
        EXPECT_NEAR(marks->localScale().x, 0.f, kEps);
        RunFor(0.28f);
        EXPECT_NEAR(marks->localScale().x, 1.2f, 0.02f) << "near the peak at 0.3 s";
        RunFor(0.22f);
        EXPECT_NEAR(marks->localScale().x, 1.f, kEps) << "settled 0.45 s after the start";
        RunFor(0.42f);
        EXPECT_NEAR(marks->localScale().x, 0.f, kEps) << "gone 0.9 s after the start";
        // The next pass loads another console, so this one and its marks have to be gone first.
        world.Clear();
    }
}

TEST_F(OptionFloorTest, LeversAnswerTheirOptionIndexAndNothingElseDoes) {
    OptionFloor& floor = LoadConsole();
    EXPECT_EQ(floor.GetOptionIndex(Find("OptionFloor/Floor/Kind180/Red")), 0);
    EXPECT_EQ(floor.GetOptionIndex(Find("OptionFloor/Floor/Kind180/Yellow")), 1);
    EXPECT_EQ(floor.GetOptionIndex(Find("OptionFloor/Floor/Kind180/Blue")), 2);
    // -1 stands for no option. The match is on the lever's own transform: its knob, the base and
    // null all give -1, so a caller must pass the lever itself.
    EXPECT_EQ(floor.GetOptionIndex(Find("OptionFloor/Floor/Kind180/Base")), -1);
    EXPECT_EQ(floor.GetOptionIndex(Find("OptionFloor/Floor/Kind180/Red/Knob")), -1);
    EXPECT_EQ(floor.GetOptionIndex(nullptr), -1);
}

// Touch input picks levers through the console's own camera, which draws only the console's
// layer into the bottom of the screen on top of the main view.
TEST_F(OptionFloorTest, SetCameraHandsOverTheConsoleCamera) {
    OptionFloor& floor = LoadConsole();
    pl::Camera* received = nullptr;
    // The receiver is static and captures a local by reference, so it must not be called once this
    // test has returned; TearDown replaces it with null.
    OptionFloor::SetCameraReceiver([&](pl::Camera* c) { received = c; });
    floor.SetCamera();
    ASSERT_NE(received, nullptr);
    EXPECT_EQ(received, floor.OptionCamera());
    const int layer = pl::Layers::NameToLayer("OptionFloor");
    EXPECT_TRUE(received->cullingMask.Has(layer));
    EXPECT_FALSE(received->cullingMask.Has(0));
    // Clearing depth alone keeps the main view's colours behind the console, while the console is
    // not hidden by the main view's depth.
    EXPECT_EQ(received->clearFlags, pl::ClearFlags::DepthOnly);
    EXPECT_FLOAT_EQ(received->rect.y, 0.f);
    // rect.w is the viewport's height; with rect.y at 0 the band starts at the bottom edge and
    // covers less than half the screen.
    EXPECT_LT(received->rect.w, 0.5f);
    // Every lever and the button can be hit on the console's layer.
    for (pl::Transform* t : {Find("OptionFloor/Floor/Kind180/Red"), Find("OptionFloor/Floor/Kind360/ButtonHolder/Button")})
        EXPECT_EQ(t->gameObject().layer(), layer) << t->gameObject().name();
    EXPECT_TRUE(Find("OptionFloor/Floor/Kind360/ButtonHolder/Button")->gameObject().CompareTag("Btn"));
}

TEST_F(OptionFloorTest, SuccessEffectIsActivated) {
    OptionFloor& floor = LoadConsole();
    // The effect is found by its index among the camera's children, so reordering them in the
    // template means changing kEffectChild as well.
    pl::Transform* effect = floor.OptionCamera()->transform().GetChild(OptionFloor::kEffectChild);
    ASSERT_NE(effect, nullptr);
    EXPECT_FALSE(effect->gameObject().activeSelf());
    floor.PlaySucceddEffect();
    EXPECT_TRUE(effect->gameObject().activeSelf());
}

}  // namespace
}  // namespace plumbline::test
