#pragma once
// The size of the drawable the frame is rendered into, in pixels. The window layer sets it; it
// defaults to the portrait reference size so headless runs measure the same screen.
namespace pl {

class Screen {
public:
    static constexpr int kDefaultWidth = 540;
    static constexpr int kDefaultHeight = 960;

    static int width();
    static int height();
    static void SetSize(int width, int height);
};

}  // namespace pl
