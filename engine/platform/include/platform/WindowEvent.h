#pragma once
// Input events the window forwards, in the window's drawable pixels (origin top-left, y down),
// free of SDL types so the layers above need no SDL headers.
#include <cstdint>

#include "base/MathUtil.h"

namespace pl {

enum class WindowEventType {
    PointerDown,
    PointerUp,
    PointerMove,
    Wheel,
    KeyDown,
    KeyUp,
};

enum class PointerSource { Mouse, Touch };

struct WindowEvent {
    WindowEventType type = WindowEventType::PointerMove;
    uint32_t timestampMs = 0;  // SDL ticks when the event happened

    // Pointer events and Wheel.
    PointerSource source = PointerSource::Mouse;
    int64_t pointerId = 0;  // finger id for touches; 0 for the mouse
    int button = 0;         // 1 left, 2 middle, 3 right; 0 for moves and touches
    Vec2 position{0, 0};    // drawable pixels
    Vec2 wheel{0, 0};       // Wheel: scroll steps, x to the right, y away from the user

    // Key events.
    int32_t key = 0;         // SDL keycode (printable keys are their character)
    int32_t scancode = 0;    // SDL scancode, the key's position on the keyboard
    uint16_t modifiers = 0;  // SDL modifier bits
    bool repeat = false;     // KeyDown sent by key repeat
};

}  // namespace pl
