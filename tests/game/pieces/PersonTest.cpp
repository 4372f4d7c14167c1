// The person: animation kinds fire their triggers, failure triggers while watched, the body
// switch, and going limp through PuppetHelp.
#include "PiecesTest.h"
#include "level/components/PlayerControl.h"
#include "level/components/PuppetHelp.h"
#include "level/components/RagdollRig.h"
#include "physics/Collider.h"
#include "physics/Rigidbody.h"
#include "scene/Reflect.h"
#include "tween/Animator.h"

namespace plumbline::test {
namespace {

// Stands in for the level controller, found by its registered name.
class FakeLevelController : public pl::Component {
public:
    const char* TypeName() const override { return "GameManager"; }
    // Exposes OnFail under the string that a call by name looks up; each such call adds one to the
    // counter the failure test reads.
    void Describe(pl::Reflect& r) override { r.Method("OnFail_KuangziOrJiaZi", &FakeLevelController::OnFail); }
    void OnFail() { ++fails; }
    int fails = 0;
};

// Both persons share a template and only Limp adds PuppetHelp, so Person serves as the control.
// Its position is away from the origin so that an animation resetting it would show. The three
// colliders differ by tag: kuang, Death and Ground.
constexpr const char* kScene = R"(
objects:
  - name: Person
    template: Level/Person
    position: [-2, 0, 1]
  - name: Limp
    template: Level/Person
    position: [3, 0, 0]
    components:
      - PuppetHelp: {}
  - name: Basket
    tag: kuang
    components:
      - BoxCollider: {isTrigger: true}
  - name: Zone
    tag: Death
    components:
      - BoxCollider: {isTrigger: true}
  - name: Wall
    tag: Ground
    components:
      - BoxCollider: {}
)";

class PersonTest : public PiecesTest {
protected:
    void SetUp() override {
        PiecesTest::SetUp();
        Load(kScene);
        // Added before the first step, so the controller already exists when the person starts.
        // The person is fetched after that step because its animator reference is filled at start.
        gm = world.CreateObject("Level", nullptr)->AddComponent<FakeLevelController>();
        Step();
        person = Comp<PlayerControl>("Person");
        ASSERT_NE(person, nullptr);
        ASSERT_NE(person->ani.Get(), nullptr) << "animator taken at start";
    }
    pl::Animator* Ani() { return person->ani.Get(); }
    pl::Rigidbody* Body() { return Obj("Person")->GetComponent<pl::Rigidbody>(); }
    pl::Collider* Shape() { return Obj("Person")->GetComponent<pl::Collider>(); }

    FakeLevelController* gm = nullptr;
    PlayerControl* person = nullptr;
};

TEST_F(PersonTest, EachKindSwitchesToItsAnimationAndNoneKeepsTheCurrentOne) {
    EXPECT_EQ(Ani()->currentState(), "Idle");
    const struct {
        AniType type;
        // The rows run in order on one person. None expects Idle only because the row before it
        // left Idle playing, so moving that row changes its expected state.
        const char* state;
    } cases[] = {{AniType::Walk, "Walk"}, {AniType::Win1, "Win1"}, {AniType::Win2, "Win2"},
                 {AniType::Idle, "Idle"}, {AniType::None, "Idle"}, {AniType::Win2, "Win2"}};
    for (auto c : cases) {
        person->PlayAni(c.type);
        Step();
        EXPECT_EQ(Ani()->currentState(), c.state) << static_cast<int>(c.type);
        // Animations pose the parts, never the person's own place in the scene.
        StepFor(0.5f);
        EXPECT_EQ(Obj("Person")->transform().localPosition(), pl::Vec3(-2, 0, 1)) << c.state;
    }
    // The level controller passes the kind as an int.
    ASSERT_TRUE(person->InvokeMethod("PlayAni", 1));
    Step();
    // The loop ended on Win2, so seeing Walk proves the call by name took effect and that 1 still
    // converts to Walk.
    EXPECT_EQ(Ani()->currentState(), "Walk");
}

TEST_F(PersonTest, SpeedMultipliesThePlaybackSpeed) {
    person->SpeedAnimator(0.8f);
    person->SpeedAnimator(0.5f);
    // From a speed of 1, 0.8 times 0.5 gives 0.4; a call that replaced the speed would leave 0.5.
    EXPECT_FLOAT_EQ(Ani()->speed, 0.4f);
}

TEST_F(PersonTest, WithoutAnAnimatorPlayAniDoesNothing) {
    // This object gets no animator and no frame runs, so both calls must cope with an empty
    // reference.
    auto* bare = world.CreateObject("Bare", nullptr)->AddComponent<PlayerControl>();
    bare->PlayAni(AniType::Walk);
    bare->SpeedAnimator(2);
    EXPECT_FALSE(bare->ani);
}

TEST_F(PersonTest, BodySwitchesBetweenCarriedAndPhysical) {
    // The two body flags move together: physical means neither kinematic nor a trigger, carried
    // means both.
    person->EnableRigiAndCollider();
    EXPECT_FALSE(Body()->isKinematic());
    EXPECT_FALSE(Shape()->isTrigger());
    person->DisableRigiAndCollider();
    EXPECT_TRUE(Body()->isKinematic());
    EXPECT_TRUE(Shape()->isTrigger());
}

TEST_F(PersonTest, FailureTriggersCountOnlyWhileWatched) {
    const struct {
        const char* other;
        bool watched;
        int fails;
        // Both basket and death zone report a failure, but only the basket also turns the body
        // physical. Ground reports nothing even while watched.
        bool madePhysical;
    } cases[] = {
        {"Basket", true, 1, true},  {"Zone", true, 1, false},  {"Wall", true, 0, false},
        {"Basket", false, 0, false}, {"Zone", false, 0, false},
    };
    for (auto c : cases) {
        SCOPED_TRACE(std::string(c.other) + (c.watched ? " watched" : " not watched"));
        gm->fails = 0;
        // Rows share one person, and the watched Basket row leaves the body physical. Without this
        // reset the Zone row would read that leftover state as its own result.
        person->DisableRigiAndCollider();
        person->isNeedCheckFail = c.watched;
        // The handler is called directly, so the outcome depends on the other object's tag and not
        // on where the objects stand.
        person->OnTriggerEnter(*Obj(c.other)->GetComponent<pl::Collider>());
        EXPECT_EQ(gm->fails, c.fails);
        EXPECT_EQ(!Body()->isKinematic(), c.madePhysical);
        EXPECT_EQ(!Shape()->isTrigger(), c.madePhysical);
        // A reported failure stops the watch, so a second touch reports nothing.
        if (c.fails) {
            EXPECT_FALSE(person->isNeedCheckFail);
            person->OnTriggerEnter(*Obj(c.other)->GetComponent<pl::Collider>());
            EXPECT_EQ(gm->fails, 1);
        } else {
            EXPECT_EQ(person->isNeedCheckFail, c.watched);
        }
    }
}

TEST_F(PersonTest, PuppetHelpMakesThePersonHangLimp) {
    // The rig comes from the template, so both persons have one; PuppetHelp only changes its
    // state.
    auto* rig = Comp<RagdollRig>("Limp");
    ASSERT_NE(rig, nullptr);
    EXPECT_EQ(Comp<PuppetHelp>("Limp")->pu.Get(), rig);
    EXPECT_EQ(rig->state, RagdollState::Dead);
    EXPECT_EQ(rig->mode, RagdollMode::Active);
    EXPECT_FALSE(Comp<pl::Animator>("Limp")->enabled()) << "the animator lets go of the limbs";
    // The limbs swing to their slack pose and no animation moves them again.
    Comp<PlayerControl>("Limp")->PlayAni(AniType::Win1);
    StepFor(rig->limpTime + 0.5f);
    for (size_t i = 0; i < rig->limbs.size(); ++i) {
        // Wrapping makes equal rotations compare equal: 350 degrees becomes -10. Limbs and
        // limpPose are matched by index, and the tolerance covers all three axes together.
        const pl::Vec3 e = Wrap180(rig->limbs[i]->localEulerAngles());
        EXPECT_NEAR(glm::distance(e, rig->limpPose[i]), 0.f, 0.2f) << i;
    }
    // A person without it stays animated.
    EXPECT_EQ(Comp<RagdollRig>("Person")->state, RagdollState::Alive);
    EXPECT_TRUE(Ani()->enabled());
}

}  // namespace
}  // namespace plumbline::test
