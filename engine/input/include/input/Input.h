#pragma once
// The pointer service: the primary button (mouse or first finger) and its position, as the
// game reads them each frame. Positions are drawable pixels, origin bottom-left, y up.
// The window, a test or a bot feeds presses, moves and releases between frames; BeginFrame
// turns them into this frame's state. A press and release within one frame count as a down
// in this frame and an up in the next, so no click is lost.
#include <string>
#include <vector>

#include "base/MathUtil.h"

namespace pl {

struct PointerFrame {
    bool down = false;  // went down this frame
    bool held = false;  // is down now
    bool up = false;    // went up this frame
    Vec2 position{0};
    int touchCount = 0;
    bool operator==(const PointerFrame&) const = default;
};

class Input {
public:
    static bool GetMouseButtonDown(int button = 0) { return button == 0 && s().frame.down; }
    static bool GetMouseButton(int button = 0) { return button == 0 && s().frame.held; }
    static bool GetMouseButtonUp(int button = 0) { return button == 0 && s().frame.up; }
    static Vec2 mousePosition() { return s().frame.position; }
    static int touchCount() { return s().frame.touchCount; }
    static const PointerFrame& frame() { return s().frame; }

    static int screenWidth() { return s().width; }
    static int screenHeight() { return s().height; }
    static void SetScreenSize(int w, int h) { s().width = w; s().height = h; }

    // Keys by name ("Escape", "F11", "Space"), fed by the window.
    static bool GetKeyDown(const std::string& key);
    static void PressKey(const std::string& key);

    // Feeding, between frames.
    static void Press(Vec2 pos);
    static void Move(Vec2 pos);
    static void Release(Vec2 pos);

    // Makes the fed events this frame's state.
    static void BeginFrame();
    // Replaces this frame's state outright (replays).
    static void SetFrame(const PointerFrame& f);
    static void Reset();

private:
    struct State {
        PointerFrame frame;
        bool pressed = false, released = false, pendingUp = false, holding = false;
        Vec2 pos{0};
        int width = 540, height = 960;
        std::vector<std::string> keysFed, keysDown;
    };
    static State& s();
};

}  // namespace pl
