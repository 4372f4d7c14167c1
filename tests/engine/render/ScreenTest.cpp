// The view fitted into the window: portrait shapes fill it, anything wider than 3:4 gets bars.
#include <gtest/gtest.h>

#include "render/Screen.h"

namespace pl {
namespace {

TEST(ScreenTest, TheViewIsAtMostThreeByFourAndCentred) {
    struct Case {
        int windowW, windowH;
        int x, w;  // the view's left edge and width; it always takes the whole height
    } cases[] = {
        {540, 960, 0, 540},      // 9:16
        {540, 1260, 0, 540},     // 9:21
        {720, 960, 0, 720},      // 3:4 exactly: no bars
        {960, 540, 277, 405},    // landscape: 3:4 between bars
        {1280, 1400, 115, 1050}, // a near-square full screen
        {1920, 1080, 555, 810},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.windowW) + "x" + std::to_string(c.windowH));
        Screen::SetSize(c.windowW, c.windowH);
        EXPECT_EQ(Screen::windowWidth(), c.windowW);
        EXPECT_EQ(Screen::windowHeight(), c.windowH);
        EXPECT_EQ(Screen::viewX(), c.x);
        EXPECT_EQ(Screen::viewY(), 0);
        EXPECT_EQ(Screen::width(), c.w);
        EXPECT_EQ(Screen::height(), c.windowH);
        EXPECT_EQ(Screen::pillarboxed(), c.x > 0);
    }
    Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight);
}

}  // namespace
}  // namespace pl
