/*
 * Drives PhysicsWorld directly, without game objects, and compares the outcome with closed
 * formulas, exact bits or object counts. Bodies are created first, then colliders, ropes and
 * joints are attached to them by id. StepFixed advances one fixed step, while Step turns frame
 * time into whole fixed steps and keeps the remainder. Each test builds its own world, so no state
 * carries over between them.
 */
#include "physics/PhysicsWorld.h"

#include <cstring>
#include <functional>

#include <gtest/gtest.h>

#include "PhysicsTestUtil.h"

namespace pl {
namespace {

using test::AddBall;
using test::AddBox;
using test::Simulate;

constexpr float kG = kStandardGravity;

TEST(PhysicsWorld, FreeFallFollowsSemiImplicitEuler) {
    PhysicsWorld w;
    const BodyId b = AddBall(w, BodyType::Dynamic, {0, 10, 0}, 0.5f);
    const int n = 60;
    for (int i = 0; i < n; ++i) w.StepFixed();
    // v_n = -g n h and y_n = y0 - g h^2 n (n + 1) / 2 for velocity-then-position integration.
    const float h = kFixedStep;
    // For 60 steps n(n + 1)/2 is 1830, so the fall is 1830/3600 = 0.508 g, a little more than the
    // 0.5 g of continuous motion. The tolerance is tight enough to tell the two apart.
    EXPECT_NEAR(w.GetPose(b).position.y, 10.0f - kG * h * h * n * (n + 1) / 2.0f, 1e-3f);
    EXPECT_NEAR(w.GetLinearVelocity(b).y, -kG * h * n, 1e-3f);
    EXPECT_NEAR(w.Time(), 1.0, 1e-6);
}

TEST(PhysicsWorld, StepRunsWholeFixedStepsAndDropsAStall) {
    struct Case {
        std::vector<float> dts;
        std::vector<int> steps;
    };
    // Time too short for a step is saved up: two calls of 1/120 s give 0 and then 1. Zero and
    // negative times run nothing. After the stall, the extra 1/120 s must also give 0, which shows
    // that no whole step was left over from the cut second.
    const Case cases[] = {
        {{1.0f / 60}, {1}},
        {{1.0f / 120, 1.0f / 120}, {0, 1}},
        {{1.0f / 30, 1.0f / 30}, {2, 2}},
        {{1.0f / 60, 1.0f / 60, 1.0f / 60, 1.0f / 60}, {1, 1, 1, 1}},
        {{0.0f, -1.0f}, {0, 0}},
        {{1.0f, 1.0f / 120}, {kMaxStepsPerCall, 0}},  // a one-second stall is cut, not carried
    };
    for (const Case& c : cases) {
        // A fresh world for each case keeps saved-up time from one case out of the next.
        PhysicsWorld w;
        for (size_t i = 0; i < c.dts.size(); ++i) EXPECT_EQ(w.Step(c.dts[i]), c.steps[i]) << "call " << i;
    }
}

// Ten boxes tumble onto a floor and one hangs from a rope; two worlds given the same calls
// must agree to the bit, whatever addresses their objects got.
std::vector<float> Tumble() {
    PhysicsWorld w;
    AddBox(w, BodyType::Static, {0, -0.5f, 0}, {20, 1, 20});
    std::vector<BodyId> boxes;
    for (int i = 0; i < 10; ++i) {
        BodyDef bd = DefaultBodyDef();
        // The boxes start in a staggered, tilted column, x cycling through 0, 0.3 and 0.6 and y
        // rising by 0.6, so that they strike each other off centre. Many simultaneous contacts
        // make the result sensitive to the order in which they are solved.
        bd.pose.position = {0.3f * (i % 3), 1.0f + 0.6f * i, 0.2f * (i % 2)};
        bd.pose.rotation = EulerToQuat({7.0f * i, 11.0f * i, 3.0f * i});
        const BodyId b = w.CreateBody(bd);
        ColliderDef cd = DefaultColliderDef();
        cd.size = {0.5f, 0.4f, 0.6f};
        w.CreateCollider(b, cd);
        boxes.push_back(b);
    }
    RopeDef rd = DefaultRopeDef();
    rd.anchorPoint = {3, 4, 0};
    rd.endBody = boxes[9];
    w.CreateRope(rd);
    std::vector<float> out;
    for (int s = 0; s < 240; ++s) {
        w.StepFixed();
        for (BodyId b : boxes) {
            const Pose p = w.GetPose(b);
            // Every step is recorded and not just the end, so a difference that later settles out
            // still shows.
            out.insert(out.end(), {p.position.x, p.position.y, p.position.z, p.rotation.w, p.rotation.x});
        }
    }
    return out;
}

TEST(PhysicsWorld, SameCallsGiveBitIdenticalTrajectories) {
    const std::vector<float> first = Tumble();
    std::vector<std::unique_ptr<int[]>> shift;  // moves the second run's allocations elsewhere
    // The blocks have uneven sizes, from 37 to 2368 ints, and stay owned by the vector during the
    // second run. Freed earlier, they could hand the same addresses back to the second world.
    for (int i = 0; i < 64; ++i) shift.emplace_back(new int[37 * (i + 1)]);
    const std::vector<float> second = Tumble();
    ASSERT_EQ(first.size(), second.size());
    // Comparing bytes is stricter than comparing floats: 0 and -0 count as different here, though
    // == would call them equal.
    EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(float)), 0);
}

TEST(PhysicsWorld, SwitchingTypeKeepsThePoseAndRestartsFromRest) {
    PhysicsWorld w;
    BodyDef bd = DefaultBodyDef();
    bd.pose = {{1, 5, 2}, EulerToQuat({10, 20, 30})};
    const BodyId b = w.CreateBody(bd);
    ColliderDef cd = DefaultColliderDef();
    cd.center = {0.5f, 0, 0};  // offset: the centre of mass is not the body origin
    w.CreateCollider(b, cd);
    // The spin turns the body about its centre of mass, so the origin moves around it. A type
    // switch that mixed up the two points would make the pose jump by up to the 0.5 offset.
    w.SetAngularVelocity(b, {0, 2, 0});
    Simulate(w, 0.5f);

    const Pose before = w.GetPose(b);
    w.SetBodyType(b, BodyType::Kinematic);
    EXPECT_LT(glm::length(w.GetPose(b).position - before.position), 1e-5f);
    EXPECT_LT(test::AngleBetween(w.GetPose(b).rotation, before.rotation), 1e-3f);
    Simulate(w, 1.0f);
    EXPECT_LT(glm::length(w.GetPose(b).position - before.position), 1e-5f);

    w.SetBodyType(b, BodyType::Dynamic);
    EXPECT_EQ(w.GetLinearVelocity(b), Vec3(0.0f));
    Simulate(w, 0.5f);
    const int n = 30;
    // The 30 steps are counted from rest at the pose held before the switch. Had the speed from
    // the first half second been kept, the body would fall much further.
    EXPECT_NEAR(w.GetPose(b).position.y, before.position.y - kG * kFixedStep * kFixedStep * n * (n + 1) / 2, 1e-3f);
}

// A body with fixed rotation dropped on its corner onto a ledge, and switched kinematic and
// back on the way, lands and stays the way it was turned: contacts only move it.
TEST(PhysicsWorld, FixedRotationBodyLandsOnALedgeWithoutTurning) {
    PhysicsWorld w;
    AddBox(w, BodyType::Static, {0, -0.5f, 0}, {1, 1, 4});  // the ledge's edge at x 0.5
    BodyDef bd = DefaultBodyDef();
    // The body spans x 0.4 to 0.8, so only 0.1 of its width is over the ledge, and its centre at
    // 0.6 is past the edge at 0.5. Contact therefore pushes up on one side and would tip a body
    // that can turn.
    bd.pose = {{0.6f, 1.5f, 0}, EulerToQuat({0, 0, 0})};
    bd.fixedRotation = true;
    const BodyId b = w.CreateBody(bd);
    ColliderDef cd = DefaultColliderDef();
    cd.size = {0.4f, 1.6f, 0.4f};
    w.CreateCollider(b, cd);
    Simulate(w, 0.3f);
    // After 0.3 s the body is still in the air, its bottom having started 0.7 above the ledge.
    // Going to kinematic and back must not lose the rotation lock, and the spin set next must have
    // no lasting effect.
    w.SetBodyType(b, BodyType::Kinematic);
    w.SetBodyType(b, BodyType::Dynamic);
    w.SetAngularVelocity(b, {0, 0, 3});
    Simulate(w, 2.0f);
    EXPECT_LT(test::AngleBetween(w.GetPose(b).rotation, bd.pose.rotation), 1e-3f);
    EXPECT_LT(glm::length(w.GetAngularVelocity(b)), 1e-4f);

    // The same body free to turn tips off the edge.
    PhysicsWorld free;
    AddBox(free, BodyType::Static, {0, -0.5f, 0}, {1, 1, 4});
    bd.fixedRotation = false;
    const BodyId f = free.CreateBody(bd);
    free.CreateCollider(f, cd);
    // 2.3 s matches the 0.3 s and 2.0 s of the locked body, so the two runs differ in the lock and
    // not in the time allowed. AngleBetween gives degrees, so both limits are in degrees.
    Simulate(free, 2.3f);
    EXPECT_GT(test::AngleBetween(free.GetPose(f).rotation, bd.pose.rotation), 0.2f);
}

TEST(PhysicsWorld, KinematicTargetMovesSmoothlyAndCarriesWhatLiesOnIt) {
    PhysicsWorld w;
    const BodyId lift = AddBox(w, BodyType::Kinematic, {0, 0, 0}, {4, 0.2f, 4});
    // The centre at 0.35 is the lift's half height 0.1 plus the load's 0.25, so the load starts
    // just touching.
    const BodyId load = AddBox(w, BodyType::Dynamic, {0, 0.35f, 0}, {0.5f, 0.5f, 0.5f});
    Simulate(w, 0.5f);
    const float rest = w.GetPose(load).position.y;

    // One target per 1/30 s frame, two fixed steps per frame: the lift must cover half of each
    // frame's move in each step, i.e. move at a steady 1 unit/s.
    float y = 0.0f;
    for (int frame = 0; frame < 30; ++frame) {
        y += 1.0f / 30.0f;
        w.SetKinematicTarget(lift, {{0, y, 0}, Quat(1, 0, 0, 0)});
        ASSERT_EQ(w.Step(1.0f / 30.0f), 2);
        EXPECT_NEAR(w.GetPose(lift).position.y, y, 1e-5f);
        EXPECT_NEAR(w.GetLinearVelocity(lift).y, 1.0f, 1e-3f);
    }
    // `rest` was measured with the lift at height 0, so the load's height above the lift can be
    // compared with it directly.
    EXPECT_NEAR(w.GetPose(load).position.y - y, rest, 0.02f);
    // With no new target the lift stops.
    w.Step(1.0f / 30.0f);
    // A target holds for one Step call. If the last velocity were kept, the lift would drift on at
    // 1 unit/s.
    EXPECT_NEAR(w.GetLinearVelocity(lift).y, 0.0f, 1e-6f);
}

TEST(PhysicsWorld, CentreOfMassIsVolumeWeightedAndHangsBelowTheRope) {
    PhysicsWorld w;
    BodyDef bd = DefaultBodyDef();
    bd.pose = {{0, 4, 0}, Quat(1, 0, 0, 0)};
    bd.linearDamping = 1.0f;
    bd.angularDamping = 1.0f;
    const BodyId b = w.CreateBody(bd);
    ColliderDef small = DefaultColliderDef();
    small.shape = ShapeType::Sphere;
    small.radius = 0.5f;
    ColliderDef big = small;
    big.radius = 1.0f;
    big.center = {3, 0, 0};
    w.CreateCollider(b, small);
    w.CreateCollider(b, big);
    // Volumes 1 : 8, so the centre of mass sits 8/9 of the way to the big ball.
    EXPECT_NEAR(w.GetCenterOfMass(b).x, 3.0f * 8.0f / 9.0f, 1e-4f);
    // Adding colliders moves the centre of mass but not the reported pose, which stays that of the
    // body's origin.
    EXPECT_EQ(w.GetPose(b).position, Vec3(0, 4, 0));

    // Hung by the small ball's centre, the body turns until its centre of mass is straight below.
    RopeDef rd = DefaultRopeDef();
    rd.anchorPoint = {0, 6, 0};
    rd.endBody = b;
    rd.restLength = 2.0f;
    w.CreateRope(rd);
    // The damping of 1 lets the swing die out within these 20 seconds. The rope is already taut at
    // the start, since the origin hangs 2 below the anchor, its rest length.
    Simulate(w, 20.0f);
    const Vec3 hook = w.GetPose(b).position;
    const Vec3 com = w.GetCenterOfMass(b);
    EXPECT_LT(glm::length(Vec2(com.x - hook.x, com.z - hook.z)), 0.01f);
    // The vertical distance reaches the full offset of 2.667 only if the centre of mass is
    // straight below the hook. Together with the sideways check this rules out a body that
    // balances above it.
    EXPECT_NEAR(hook.y - com.y, 3.0f * 8.0f / 9.0f, 0.01f);
}

TEST(PhysicsWorld, RestingBodiesSleepAndWakeWhenTold) {
    PhysicsWorld w;
    AddBox(w, BodyType::Static, {0, -0.5f, 0}, {10, 1, 10});
    const BodyId ball = AddBall(w, BodyType::Dynamic, {0, 0.5f, 0}, 0.5f);
    BodyDef awake = DefaultBodyDef();
    awake.pose.position = {3, 0.5f, 0};
    // This body lies as still as the ball, so only the flag can explain why it stays awake.
    awake.allowSleep = false;
    const BodyId restless = w.CreateBody(awake);
    w.CreateCollider(restless, DefaultColliderDef());
    Simulate(w, 5.0f);
    EXPECT_FALSE(w.IsAwake(ball));
    EXPECT_TRUE(w.IsAwake(restless));

    w.AddForce(ball, {0, 5, 0}, ForceMode::Impulse);
    EXPECT_TRUE(w.IsAwake(ball));
    w.StepFixed();
    // The impulse gives the 1 kg ball about 5 units/s upwards, which is roughly 0.08 in one step.
    // That takes the centre from 0.5 past the 0.55 limit.
    EXPECT_GT(w.GetPose(ball).position.y, 0.55f);

    w.SetAwake(ball, false);
    EXPECT_FALSE(w.IsAwake(ball));
    // Putting a body to sleep by hand also clears its velocity, here the upward speed left from
    // the impulse.
    EXPECT_EQ(w.GetLinearVelocity(ball), Vec3(0.0f));
}

TEST(PhysicsWorld, ForceModesChangeVelocityAsTheirUnitsSay) {
    struct Case {
        ForceMode mode;
        float expected;  // x velocity after one step, for 4 units on a 2 kg body
    };
    // Force and Impulse are divided by the mass, Acceleration and VelocityChange are not. Force
    // and Acceleration are also multiplied by the step time, so the speeds are 2h, 4h, 2 and 4.
    const Case cases[] = {
        {ForceMode::Force, 4.0f / 2.0f * kFixedStep},
        {ForceMode::Acceleration, 4.0f * kFixedStep},
        {ForceMode::Impulse, 4.0f / 2.0f},
        {ForceMode::VelocityChange, 4.0f},
    };
    for (const Case& c : cases) {
        PhysicsWorld w;
        const BodyId b = AddBall(w, BodyType::Dynamic, {0, 0, 0}, 0.5f, 2.0f);
        // Without gravity the x push is the only influence, so y can be compared with exactly 0.
        w.SetUseGravity(b, false);
        w.AddForce(b, {4, 0, 0}, c.mode);
        w.StepFixed();
        EXPECT_NEAR(w.GetLinearVelocity(b).x, c.expected, 1e-5f) << static_cast<int>(c.mode);
        w.StepFixed();  // a force lasts one step; impulses and velocity changes are kept
        EXPECT_NEAR(w.GetLinearVelocity(b).x, c.expected, 1e-5f) << static_cast<int>(c.mode);
        EXPECT_EQ(w.GetLinearVelocity(b).y, 0.0f);
    }
}

TEST(PhysicsWorld, BodiesCollidersRopesAndJointsComeAndGoAtRunTime) {
    PhysicsWorld w;
    AddBox(w, BodyType::Static, {0, -0.5f, 0}, {10, 1, 10});
    const BodyId hub = AddBox(w, BodyType::Dynamic, {0, 2, 0}, {1, 1, 1});
    std::vector<BodyId> live;
    for (int round = 0; round < 60; ++round) {
        const BodyId b = AddBall(w, BodyType::Dynamic, {0.1f * (round % 7), 3.0f + round % 3, 0}, 0.2f);
        RopeDef rd = DefaultRopeDef();
        rd.anchorBody = hub;
        rd.endBody = b;
        w.CreateRope(rd);
        FixedJointDef jd = DefaultFixedJointDef();
        jd.bodyA = b;
        // On odd rounds the joint ties the ball to the hub, and on even rounds bodyB keeps its
        // default. That decides which joints outlive the hub further down.
        if (round % 2) jd.bodyB = hub;
        w.CreateFixedJoint(jd);
        ColliderDef extra = DefaultColliderDef();
        extra.isTrigger = round % 3 == 0;
        extra.center = {0, 0.3f, 0};
        const ColliderId c = w.CreateCollider(b, extra);
        live.push_back(b);
        w.StepFixed();
        // The extra collider goes while its body, rope and joint live on. Round 1 removes a solid
        // one this way and round 9 a trigger.
        if (round % 4 == 1) w.DestroyCollider(c);
        if (round % 3 == 2) {
            // The oldest ball goes on every third round, 20 of 60 in all. It is never the ball
            // just added, because `live` holds at least two others by then.
            w.DestroyBody(live.front());
            EXPECT_FALSE(w.IsValid(live.front()));
            live.erase(live.begin());
        }
        w.StepFixed();
    }
    // 40 balls remain, plus the floor and the hub. Each ball has one rope and one joint, so equal
    // counts show that destroying a ball took both of its links with it.
    EXPECT_EQ(w.BodyCount(), live.size() + 2);
    EXPECT_EQ(w.RopeCount(), live.size());
    EXPECT_EQ(w.JointCount(), live.size());
    w.DestroyBody(hub);
    EXPECT_EQ(w.RopeCount(), 0u);
    // The survivors are rounds 20 to 59, half of them odd. Their 20 joints to the hub go with it
    // and the 20 even ones stay, while every rope was anchored to the hub and is gone.
    EXPECT_EQ(w.JointCount(), live.size() / 2);
    Simulate(w, 1.0f);
    for (BodyId b : live) EXPECT_TRUE(test::Finite(w.GetPose(b).position));
}

TEST(PhysicsWorld, StaleIdsStayInvalidWhenTheirSlotIsReused) {
    PhysicsWorld w;
    const BodyId a = AddBall(w, BodyType::Dynamic, {0, 0, 0}, 0.5f);
    const ColliderId ca = w.GetBodyColliders(a).front();
    w.DestroyBody(a);
    const BodyId b = AddBall(w, BodyType::Dynamic, {0, 0, 0}, 0.5f);
    // The new body gets the same index, so the index alone cannot tell the two ids apart, and a
    // stale id must not reach the new body. Reading through it throws, unlike destroying it.
    EXPECT_EQ(b.index, a.index);
    EXPECT_FALSE(w.IsValid(a));
    EXPECT_FALSE(w.IsValid(ca));
    EXPECT_TRUE(w.IsValid(b));
    EXPECT_THROW(w.GetPose(a), std::invalid_argument);
    w.DestroyBody(a);  // destroying a dead id does nothing
    EXPECT_TRUE(w.IsValid(b));
}

TEST(PhysicsWorld, BadInputIsRejectedWithAMessageNamingIt) {
    PhysicsWorld w;
    const BodyId b = AddBall(w, BodyType::Dynamic, {0, 0, 0}, 0.5f);
    struct Case {
        std::function<void()> call;
        const char* expected;
    };
    // Starts from a valid default collider and lets `edit` spoil it, so the error can come only
    // from the edited field. `edit` is captured by value because the returned lambda outlives this
    // call.
    auto withDef = [&](auto edit) {
        return [&w, b, edit] {
            ColliderDef d = DefaultColliderDef();
            edit(d);
            w.CreateCollider(b, d);
        };
    };
    const Case cases[] = {
        {[&] { BodyDef d = DefaultBodyDef(); d.mass = 0; w.CreateBody(d); }, "mass must be positive, got 0"},
        {[&] { BodyDef d = DefaultBodyDef(); d.pose.rotation = Quat(0, 0, 0, 0); w.CreateBody(d); }, "rotation"},
        {withDef([](ColliderDef& d) { d.shape = ShapeType::Sphere; d.radius = -1; }), "sphere radius -1 must be positive"},
        {withDef([](ColliderDef& d) { d.size = {1, -2, 1}; }), "box size (1, -2, 1)"},
        {withDef([](ColliderDef& d) { d.shape = ShapeType::ConvexHull; }), "convex hull needs at least one point"},
        {withDef([](ColliderDef& d) { d.layer = 32; }), "layer 32 is outside 0..31"},
        {[&] { w.SetPose(BodyId{7, 1}, Pose{}); }, "SetPose: body id 7:1 is not a live body"},
        {[&] { RopeDef d = DefaultRopeDef(); d.particleCount = 1; w.CreateRope(d); }, "particleCount must be at least 2"},
        {[&] { FixedJointDef d; d.bodyA = b; d.bodyB = b; w.CreateFixedJoint(d); }, "cannot be joined to itself"},
    };
    for (const Case& c : cases) {
        try {
            c.call();
            // A call that does not throw is a failure too. Exceptions of other types are not
            // caught here and fail the test as well.
            ADD_FAILURE() << "no error, expected: " << c.expected;
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace pl
