#pragma once
// The game's view of the window: the drawable the frame is rendered into, in pixels, and the
// part of it the game draws in. The game is portrait: a window wider than kMaxViewAspect shows
// the view centred between bars (a pillarbox), so a landscape window plays the portrait game.
// Everything that speaks of "the screen" (cameras, ray casts, the UI, pointer positions) means
// the view: width() x height(), origin at its bottom-left. The window layer sets the size; it
// defaults to the portrait reference size so headless runs measure the same screen.
namespace pl {

class Screen {
public:
    static constexpr int kDefaultWidth = 540;
    static constexpr int kDefaultHeight = 960;
    // The widest view, width over height (a 3:4 tablet); wider windows get bars at the sides.
    static constexpr float kMaxViewAspect = 3.f / 4.f;

    // The view's size in pixels.
    static int width();
    static int height();
    // Where the view's bottom-left corner sits in the window's drawable (pixels, y up).
    static int viewX();
    static int viewY();
    // The whole drawable, bars included.
    static int windowWidth();
    static int windowHeight();
    // True when the view leaves bars beside it.
    static bool pillarboxed();
    // Sets the window's drawable size and fits the view into it.
    static void SetSize(int windowWidth, int windowHeight);
};

}  // namespace pl
