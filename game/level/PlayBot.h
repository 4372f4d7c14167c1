#pragma once
// Plays a level through the pointer alone, the way a player's finger would: it presses where an
// object shows on screen, drags, holds and lets go. It reads the scene only through what is
// drawn: screen positions come from the camera that draws an object's layer
// (Camera::WorldToScreenPoint), never from the level controller's rules.
//
// Gestures are queued as steps; Tick() feeds this frame's press, move or release to
// pl::Input and must run once per frame before Input::BeginFrame (tests call it themselves,
// `--autoplay` hooks it into App::onFrame). Screen points are evaluated when their step runs,
// so a gesture queued while the camera still moves lands where the object shows by then.
#include <deque>
#include <functional>
#include <optional>

#include "base/MathUtil.h"
#include "base/Object.h"

namespace pl {
class Camera;
class Transform;
}  // namespace pl

namespace plumbline {

class PlayBot {
public:
    // A dragged rope end rides this far above the finger (touch input's steering offset plus its
    // one-pixel nudge), so the finger stops this far below the target it aims for.
    static constexpr float kRopeEndAboveFinger = 101.f;
    static constexpr int kDragFrames = 24;
    // Frames the finger rests on the target before letting go, so the target is highlighted.
    static constexpr int kSettleFrames = 4;
    // Frames a lever tilt takes to reach its deflection.
    static constexpr int kTiltFrames = 8;
    // Pointer travel in pixels that tilts a lever to its stop (40 degrees at 0.3 per pixel).
    static constexpr float kFullTiltPixels = 134.f;
    static constexpr int kTapHoldFrames = 3;

    // A screen point (bottom-left origin), or nothing when the object cannot be seen.
    using ScreenPoint = std::function<std::optional<pl::Vec2>()>;

    // The screen point of a transform's world position as drawn by `camera` (the topmost
    // camera drawing the object's layer when `camera` is null); nothing when it is gone or
    // behind the camera.
    static ScreenPoint PointOf(pl::Transform* t, pl::Camera* camera = nullptr);
    // The same for a fixed world point seen through `camera` (the main camera when null).
    static ScreenPoint PointOfWorld(pl::Vec3 world, pl::Camera* camera = nullptr);
    static ScreenPoint Fixed(pl::Vec2 screen);
    // The screen point of a UI element (a canvas tree's world space is screen pixels): the middle
    // of its rect, or its position without one; nothing while it is hidden.
    static ScreenPoint PointOfUi(pl::Transform* t);
    // The topmost enabled camera whose culling mask draws `layer`, or nullptr.
    static pl::Camera* CameraDrawing(int layer);

    // Steps.
    void Press(ScreenPoint at);
    // Moves linearly from where the pointer is to `to` over `frames` frames (at least one).
    void MoveTo(ScreenPoint to, int frames);
    void MoveBy(pl::Vec2 delta, int frames);
    // Keeps the pointer still (pressed or not) for `frames` frames.
    void Wait(int frames);
    void Release();

    // Gestures.
    // Press on `from`, drag to `to` over `frames`, rest, release.
    void Drag(ScreenPoint from, ScreenPoint to, int frames = kDragFrames, int holdFrames = kSettleFrames);
    // Press on a rope end and drop it over a target point.
    void DragRopeEnd(pl::Transform* ropeEnd, pl::Transform* target, int frames = kDragFrames);
    // Press on a rope end and let it go at a world point (off every target).
    void DragRopeEndToWorld(pl::Transform* ropeEnd, pl::Vec3 world, int frames = kDragFrames);
    // Press on a lever, push the finger `deflection` of a full tilt up (+) or down (-) and
    // right (+) or left (-), hold for `holdFrames`, release.
    void TiltLever(pl::Transform* lever, float deflectionUp, int holdFrames, float deflectionRight = 0.f);
    // Press a push button, hold, release.
    void Tap(pl::Transform* button, int holdFrames = kTapHoldFrames);
    void Tap(ScreenPoint at, int holdFrames = kTapHoldFrames);

    // Feeds this frame's pointer event, if any.
    void Tick();
    // No step is queued.
    bool Idle() const { return steps_.empty(); }
    // Drops every queued step; a held pointer is released.
    void Cancel();
    bool pressed() const { return pressed_; }
    pl::Vec2 pointer() const { return pointer_; }
    // Steps skipped because their object could not be seen.
    int missed() const { return missed_; }

private:
    enum class Kind { Press, Move, Wait, Release };
    struct Step {
        Kind kind;
        ScreenPoint at;
        int frames = 1;
        int done = 0;
        pl::Vec2 from{0};
        pl::Vec2 delta{0};  // a move by this much when `at` is empty
    };
    void SkipGesture();

    std::deque<Step> steps_;
    pl::Vec2 pointer_{0};
    bool pressed_ = false;
    int missed_ = 0;
};

}  // namespace plumbline
