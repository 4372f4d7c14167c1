/*
 * Steps routines of a Behaviour frame by frame and checks when they resume, stop or are dropped.
 * The fixture registers the component type, resets the clock and makes one object; a test starts
 * routines on it, drives frames by hand and reads the log or the ping counter they write. The
 * scheduler and the time scale are reached statically rather than through the fixture's world, so
 * teardown empties the one and puts the other back to 1.
 */
#include <gtest/gtest.h>

#include "scene/ComponentRegistry.h"
#include "scene/GameObject.h"
#include "scene/Reflect.h"
#include "scene/World.h"
#include "time/Behaviour.h"
#include "time/Time.h"

namespace pl {
namespace {

class Stepper : public Behaviour {
    PL_COMPONENT(Stepper)
public:
    std::vector<std::string> log;
    int pings = 0;

    Routine Steps(float wait) {
        log.push_back("begin");
        co_await Wait(wait);
        log.push_back("after wait");
        co_await NextFrame();
        log.push_back("next frame");
    }
    Routine Inner() {
        log.push_back("inner");
        co_await Wait(0.1f);
        log.push_back("inner done");
    }
    Routine Outer() {
        co_await Inner();
        log.push_back("outer done");
    }
    Routine Forever() {
        for (;;) {
            co_await NextFrame();
            ++pings;
        }
    }
    // Has to be started under the name "self" for the stop to find it. The stop does not cut the
    // running code short; the routine gets as far as its next co_await and is not resumed from
    // there.
    Routine StopsItself() {
        log.push_back("a");
        StopRoutine("self");
        co_await NextFrame();
        log.push_back("never");
    }
    void Ping() { ++pings; }
    // The name given here is the one that Invoke, InvokeRepeating and CancelInvoke are called
    // with.
    void Describe(Reflect& r) override { r.Method("Ping", &Stepper::Ping); }
};

class RealtimeFlag : public Behaviour {
    PL_COMPONENT(RealtimeFlag)
public:
    // Belongs to the test. Run writes through it without a null check, so it must be set before
    // the wait ends and its target must live that long.
    int* flag = nullptr;
    Routine Run() {
        co_await WaitRealtime(0.5f);
        *flag = 1;
    }
};

class RoutineTest : public ::testing::Test {
protected:
    void SetUp() override {
        ComponentRegistry::Instance().Register<Stepper>();
        Time::Reset();
        Time::SetTimeScale(1);
        go = w.CreateObject("s");
        s = go->AddComponent<Stepper>();
    }
    void TearDown() override {
        // TearDown runs before the fixture's members are destroyed, so waiting routines are
        // dropped while the world still exists.
        RoutineScheduler::Current().Clear();
        Time::SetTimeScale(1);
    }
    // One frame of `dt` seconds: clock, Update pass, routines, end of frame.
    void Frame(float dt = 1.f / 60.f) {
        // The clock moves first, because the waits resumed later in the frame are measured against
        // it.
        Time::BeginFrame(dt);
        w.RunUpdate();
        RoutineScheduler::Current().Update();
        w.EndFrame();
    }
    // Frames until the log has `n` entries; returns the scaled-free frame count taken.
    int FramesUntil(size_t n, int limit = 10000) {
        // The limit keeps a routine that never logs from hanging the test; the result then equals
        // `limit`, and the log is still short.
        int f = 0;
        while (s->log.size() < n && f < limit) {
            Frame();
            ++f;
        }
        return f;
    }
    World w;
    GameObject* go = nullptr;
    Stepper* s = nullptr;
};

TEST_F(RoutineTest, WaitFollowsTimeScale) {
    struct Case { float scale; int frames; };
    // 1 s of scaled time at 60 fps: 60 frames at scale 1, 120 at 0.5.
    for (Case c : {Case{1.f, 60}, Case{0.5f, 120}}) {
        s->log.clear();
        Time::SetTimeScale(c.scale);
        s->StartRoutine("steps", s->Steps(1.f));
        EXPECT_EQ(s->log, (std::vector<std::string>{"begin"})) << "runs at once to its first wait";
        int f = FramesUntil(2);
        // One frame of slack, since sixty float steps of 1/60 s may add up to just under or just
        // over 1 s.
        EXPECT_NEAR(f, c.frames, 1) << "scale " << c.scale;
        Frame();
        EXPECT_EQ(s->log.size(), 3u) << "NextFrame resumes on the following frame";
    }
}

TEST_F(RoutineTest, TimeScaleZeroHoldsScaledWaitsButNotRealtime) {
    Time::SetTimeScale(0);
    s->StartRoutine("steps", s->Steps(0.5f));
    // 300 frames are 5 s of unscaled time, ten times the wait, yet they add nothing to scaled
    // time.
    for (int i = 0; i < 300; ++i) Frame();
    EXPECT_EQ(s->log.size(), 1u);
    int realtimeDone = 0;
    auto* r = go->AddComponent<RealtimeFlag>();
    r->flag = &realtimeDone;
    r->StartRoutine(r->Run());
    // 31 frames make 0.517 s, one frame more than the 0.5 s wait needs, so rounding cannot decide
    // the result.
    for (int i = 0; i < 31; ++i) Frame();
    EXPECT_EQ(realtimeDone, 1);
    Time::SetTimeScale(1);
    FramesUntil(2);
    EXPECT_EQ(s->log.size(), 2u) << "resumes once time runs again";
}

TEST_F(RoutineTest, StopByNameAndFromInside) {
    s->StartRoutine("steps", s->Steps(0.2f));
    s->StartRoutine("other", s->Forever());
    s->StopRoutine("steps");
    // Half a second is well past the 0.2 s wait, so "after wait" would be in the log if the stop
    // had failed.
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_EQ(s->log, (std::vector<std::string>{"begin"}));
    EXPECT_GT(s->pings, 20) << "other routines keep running";
    EXPECT_TRUE(s->IsRoutineRunning("other"));
    s->log.clear();
    s->StartRoutine("self", s->StopsItself());
    Frame();
    Frame();
    EXPECT_EQ(s->log, (std::vector<std::string>{"a"}));
    EXPECT_FALSE(s->IsRoutineRunning("self"));
}

TEST_F(RoutineTest, DeactivationStopsRoutinesButDisablingDoesNot) {
    s->StartRoutine("f", s->Forever());
    s->SetEnabled(false);
    Frame();
    Frame();
    // Forever suspends before its first increment, so starting it adds no ping and two frames give
    // exactly two.
    EXPECT_EQ(s->pings, 2);
    go->SetActive(false);
    Frame();
    EXPECT_EQ(s->pings, 2);
    EXPECT_FALSE(s->IsRoutineRunning("f"));
    EXPECT_EQ(s->StartRoutine("g", s->Forever()), 0u) << "refused on an inactive object";
}

TEST_F(RoutineTest, NestedRoutineRunsToItsEndFirst) {
    s->StartRoutine("outer", s->Outer());
    FramesUntil(3);
    EXPECT_EQ(s->log, (std::vector<std::string>{"inner", "inner done", "outer done"}));
    EXPECT_EQ(RoutineScheduler::Current().routineCount(), 0u);
}

TEST_F(RoutineTest, RoutineWaitingWhenItsObjectIsDestroyedEndsCleanly) {
    s->StartRoutine("steps", s->Steps(5.f));
    // Covers both shapes of waiting: one routine held by its own wait, and one held by a nested
    // routine that waits in its place.
    s->StartRoutine("outer", s->Outer());
    w.Destroy(go);
    Frame();
    Frame();
    EXPECT_EQ(RoutineScheduler::Current().routineCount(), 0u);
}

TEST_F(RoutineTest, DelayedCallsByNameWithCancel) {
    s->Invoke("Ping", 0.5f);
    s->InvokeRepeating("Ping", 1.f, 1.f);
    // 29 frames are 0.483 s, short of the single call at 0.5 s. The two frames after that reach
    // 0.517 s, so the call has come whichever way the 30th frame rounds.
    for (int i = 0; i < 29; ++i) Frame();
    EXPECT_EQ(s->pings, 0);
    Frame();
    Frame();
    EXPECT_EQ(s->pings, 1);
    for (int i = 0; i < 150; ++i) Frame();  // about 3.5 s in: repeats at 1, 2, 3
    EXPECT_EQ(s->pings, 4);
    s->CancelInvoke("Ping");
    EXPECT_FALSE(s->IsInvoking("Ping"));
    // Two more seconds would bring two more repeats if the cancel had not worked.
    for (int i = 0; i < 120; ++i) Frame();
    EXPECT_EQ(s->pings, 4);
}

}  // namespace
}  // namespace pl
