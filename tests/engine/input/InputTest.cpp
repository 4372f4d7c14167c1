/*
 * Checks the mouse state that Input reports frame by frame. Play resets Input, feeds scripted
 * events, calls BeginFrame and compares the down, held and up flags and the position with the
 * script. Events take effect only at BeginFrame, so the order of feeding and then starting the
 * frame matters. Input's state is static, hence the Reset at the start of each run.
 */
#include <gtest/gtest.h>

#include "input/Input.h"

namespace pl {
namespace {

struct Step {
    const char* feed;  // p = press, m = move, r = release, letters in order, "" = nothing
    bool down, held, up;
};

// Runs frames, feeding each step's events before the frame starts.
void Play(const std::vector<Step>& steps, const char* name) {
    Input::Reset();
    Vec2 pos{10, 20};
    Input::Move(pos);
    for (size_t i = 0; i < steps.size(); ++i) {
        for (const char* c = steps[i].feed; *c; ++c) {
            // Each letter moves the pointer before its event is sent, so a stale position would
            // show up in the check below.
            pos += Vec2(1, 1);
            if (*c == 'p') Input::Press(pos);
            if (*c == 'm') Input::Move(pos);
            if (*c == 'r') Input::Release(pos);
        }
        Input::BeginFrame();
        EXPECT_EQ(Input::GetMouseButtonDown(0), steps[i].down) << name << " frame " << i;
        EXPECT_EQ(Input::GetMouseButton(0), steps[i].held) << name << " frame " << i;
        EXPECT_EQ(Input::GetMouseButtonUp(0), steps[i].up) << name << " frame " << i;
        EXPECT_EQ(Input::mousePosition(), pos) << name << " frame " << i;
    }
}

TEST(Input, PressHoldRelease) {
    Play({{"", false, false, false},
          {"p", true, true, false},
          {"m", false, true, false},
          {"", false, true, false},
          {"r", false, false, true},
          {"", false, false, false}},
         "drag");
}

TEST(Input, ClickWithinOneFrameIsNotLost) {
    Play({{"pr", true, true, false}, {"", false, false, true}, {"", false, false, false}}, "quick click");
    // The second press arrives while the first release is still waiting, so frame 1 shows only the
    // release and frame 2 the new press.
    Play({{"pr", true, true, false}, {"p", false, false, true}, {"", true, true, false}}, "double click");
}

TEST(Input, OtherButtonsReadNothing) {
    Input::Reset();
    Input::Press({1, 1});
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_FALSE(Input::GetMouseButtonDown(1));
    EXPECT_EQ(Input::touchCount(), 1);
}

}  // namespace
}  // namespace pl
