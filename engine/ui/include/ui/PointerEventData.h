#pragma once
// One pointer's press as the event system tracks it, handed to every pointer handler. Positions
// are screen pixels (origin bottom-left, y up).
#include "base/MathUtil.h"
#include "base/Object.h"

namespace pl {

class GameObject;
class Graphic;

struct PointerEventData {
    Vec2 position{0.f};       // where the pointer is now
    Vec2 delta{0.f};          // movement since the last frame (zero on the press frame)
    Vec2 pressPosition{0.f};  // where the press started
    Ref<Graphic> currentRaycast;      // topmost graphic under the pointer now
    Ref<Graphic> pressRaycast;        // topmost graphic under the press
    Ref<GameObject> rawPointerPress;  // the object of pressRaycast
    Ref<GameObject> pointerPress;     // the object that took the press (down or click handler)
    Ref<GameObject> pointerDrag;      // the object that takes drag events
    bool dragging = false;
    bool eligibleForClick = false;  // cleared when a drag of another object takes over
};

}  // namespace pl
