#pragma once
// Turns the pointer into UI events: each frame it finds the topmost raycast-target graphic
// under the pointer and sends down, up, click and drag events to the handlers up the parent
// chain (see PointerHandlers.h). The game asks IsPointerOverUI() to ignore presses that land on
// the UI.
#include "base/MathUtil.h"
#include "ui/PointerEventData.h"

namespace pl {

class GameObject;
class UiFrame;

// The primary pointer in one frame (screen pixels, origin bottom-left, y up).
struct UiPointer {
    bool down = false;  // went down this frame
    bool held = false;  // is down now
    bool up = false;    // went up this frame
    Vec2 position{0.f};
};

class EventSystem {
public:
    static constexpr float kDefaultDragThreshold = 10.f;  // pixels from the press before a drag starts

    EventSystem();
    ~EventSystem();
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    // The most recently made event system that still exists, or nullptr.
    static EventSystem* Current();

    float dragThreshold = kDefaultDragThreshold;

    // Delivers this frame's pointer events against a laid out UI frame.
    void Process(const UiPointer& pointer, const UiFrame& frame);
    // Whether the pointer was over a raycast-target graphic in the last processed frame.
    bool IsPointerOverUI() const { return static_cast<bool>(hovered_); }
    // The graphic under the pointer in the last processed frame.
    Graphic* hovered() const { return hovered_.Get(); }
    // The press in progress, or nullptr.
    const PointerEventData* press() const { return pressing_ ? &data_ : nullptr; }
    // Forgets any press in progress without sending events.
    void Reset();

private:
    void Press(Graphic* hit);
    void Drag();
    void Release(Graphic* hit);

    PointerEventData data_;
    Ref<Graphic> hovered_;
    bool pressing_ = false;
    bool havePosition_ = false;
    Vec2 lastPosition_{0.f};
};

}  // namespace pl
