/*
 * Keeps the window size and derives a centred view from it that spans the full height but has a
 * capped width.
 */
#include "render/Screen.h"

#include <cmath>

namespace pl {

namespace {
struct State {
    int windowW = Screen::kDefaultWidth, windowH = Screen::kDefaultHeight;
    int x = 0, y = 0, w = Screen::kDefaultWidth, h = Screen::kDefaultHeight;
};
State g;
}  // namespace

int Screen::width() { return g.w; }
int Screen::height() { return g.h; }
int Screen::viewX() { return g.x; }
int Screen::viewY() { return g.y; }
int Screen::windowWidth() { return g.windowW; }
int Screen::windowHeight() { return g.windowH; }
bool Screen::pillarboxed() { return g.w < g.windowW; }

void Screen::SetSize(int windowWidth, int windowHeight) {
    // A non-positive dimension keeps its previous value, but the view is still recomputed.
    if (windowWidth > 0) g.windowW = windowWidth;
    if (windowHeight > 0) g.windowH = windowHeight;
    // Were the limit 2.0, a 1000x400 window would give an 800 wide view at x 100.
    const int widest = static_cast<int>(std::lround(g.windowH * kMaxViewAspect));
    g.w = g.windowW > widest ? widest : g.windowW;
    g.h = g.windowH;
    g.x = (g.windowW - g.w) / 2;
    g.y = 0;
}

}  // namespace pl
