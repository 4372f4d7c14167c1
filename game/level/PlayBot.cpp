/*
 * Plays a queue of finger steps into the engine's input, working on the front step once per Tick.
 * The gesture methods only append presses, moves, waits and releases, so gestures called in a row
 * play in that order. Places on screen are held as functions and evaluated when their step runs,
 * which lets a gesture queued early follow objects that move or vanish later. pointer_ and
 * pressed_ carry the finger's place and state from one step to the next.
 */
#include "level/PlayBot.h"

#include <algorithm>

#include "base/Log.h"
#include "input/Input.h"
#include "render/Camera.h"
#include "scene/GameObject.h"
#include "scene/Transform.h"
#include "ui/RectTransform.h"

namespace plumbline {

using pl::Vec2;
using pl::Vec3;

// Among cameras that draw the layer the greatest depth wins, and on equal depth the later in the
// list: depths 0, 1, 1 give the third. Null when no camera draws it.
pl::Camera* PlayBot::CameraDrawing(int layer) {
    pl::Camera* best = nullptr;
    for (pl::Camera* c : pl::Camera::allCameras()) {
        if (!c->cullingMask.Has(layer)) continue;
        if (!best || c->depth >= best->depth) best = c;
    }
    return best;
}

PlayBot::ScreenPoint PlayBot::PointOf(pl::Transform* t, pl::Camera* camera) {
    pl::Ref<pl::Transform> ref(t);
    pl::Ref<pl::Camera> cam(camera);
    // Remembered apart from the reference, so that a camera that was named but has since gone
    // gives no point instead of falling back to another one.
    const bool anyCamera = camera == nullptr;
    return [ref, cam, anyCamera]() -> std::optional<Vec2> {
        pl::Transform* tr = ref.Get();
        if (!tr || !tr->gameObject().activeInHierarchy()) return std::nullopt;
        pl::Camera* c = anyCamera ? CameraDrawing(tr->gameObject().layer()) : cam.Get();
        if (!c) return std::nullopt;
        const Vec3 s = c->WorldToScreenPoint(tr->position());
        // At or behind the camera plane the projected x and y do not stand for a visible place.
        if (s.z <= 0.f) return std::nullopt;
        return Vec2(s.x, s.y);
    };
}

PlayBot::ScreenPoint PlayBot::PointOfWorld(Vec3 world, pl::Camera* camera) {
    pl::Ref<pl::Camera> cam(camera);
    const bool mainCamera = camera == nullptr;
    return [world, cam, mainCamera]() -> std::optional<Vec2> {
        pl::Camera* c = mainCamera ? pl::Camera::main() : cam.Get();
        if (!c) return std::nullopt;
        const Vec3 s = c->WorldToScreenPoint(world);
        if (s.z <= 0.f) return std::nullopt;
        return Vec2(s.x, s.y);
    };
}

PlayBot::ScreenPoint PlayBot::Fixed(Vec2 screen) {
    return [screen]() -> std::optional<Vec2> { return screen; };
}

PlayBot::ScreenPoint PlayBot::PointOfUi(pl::Transform* t) {
    pl::Ref<pl::Transform> ref(t);
    return [ref]() -> std::optional<Vec2> {
        pl::Transform* tr = ref.Get();
        if (!tr || !tr->gameObject().activeInHierarchy()) return std::nullopt;
        // The middle of its rect: a pivot may sit on an edge or a corner.
        if (auto* rect = tr->gameObject().GetComponent<pl::RectTransform>()) {
            const pl::Rect r = rect->ScreenRect();
            return Vec2(r.x + r.width * 0.5f, r.y + r.height * 0.5f);
        }
        // Without a rect the position itself is taken as screen pixels; no camera is involved for
        // UI.
        const Vec3 p = tr->position();
        return Vec2(p.x, p.y);
    };
}

void PlayBot::Press(ScreenPoint at) { steps_.push_back({Kind::Press, std::move(at)}); }

void PlayBot::MoveTo(ScreenPoint to, int frames) {
    // At least one frame, because Tick divides by this count.
    steps_.push_back({Kind::Move, std::move(to), std::max(frames, 1)});
}

void PlayBot::MoveBy(Vec2 delta, int frames) {
    // No goal function marks a relative move; Tick then adds delta to wherever the finger is when
    // the move starts.
    Step s{Kind::Move, nullptr, std::max(frames, 1)};
    s.delta = delta;
    steps_.push_back(std::move(s));
}

void PlayBot::Wait(int frames) {
    if (frames > 0) steps_.push_back({Kind::Wait, nullptr, frames});
}

void PlayBot::Release() { steps_.push_back({Kind::Release, nullptr}); }

void PlayBot::Drag(ScreenPoint from, ScreenPoint to, int frames, int holdFrames) {
    Press(std::move(from));
    MoveTo(std::move(to), frames);
    Wait(holdFrames);
    Release();
}

void PlayBot::DragRopeEnd(pl::Transform* ropeEnd, pl::Transform* target, int frames) {
    // Evaluated again on each frame of the drag, so a target that moves is followed.
    ScreenPoint onTarget = PointOf(target);
    // The finger aims below the target so that the rope end it steers lands on it.
    ScreenPoint finger = [onTarget]() -> std::optional<Vec2> {
        auto p = onTarget();
        if (!p) return std::nullopt;
        return *p - Vec2(0.f, kRopeEndAboveFinger);
    };
    Drag(PointOf(ropeEnd), std::move(finger), frames, kSettleFrames);
}

void PlayBot::DragRopeEndToWorld(pl::Transform* ropeEnd, Vec3 world, int frames) {
    ScreenPoint at = PointOfWorld(world);
    ScreenPoint finger = [at]() -> std::optional<Vec2> {
        auto p = at();
        if (!p) return std::nullopt;
        return *p - Vec2(0.f, kRopeEndAboveFinger);
    };
    Drag(PointOf(ropeEnd), std::move(finger), frames, kSettleFrames);
}

void PlayBot::TiltLever(pl::Transform* lever, float deflectionUp, int holdFrames, float deflectionRight) {
    Press(PointOf(lever));
    // Deflections are fractions of full tilt: 1 drags the finger kFullTiltPixels up, -1 as far
    // down. The finger then stays there for the hold, since the lever is worked by a held press.
    MoveBy(Vec2(deflectionRight, deflectionUp) * kFullTiltPixels, kTiltFrames);
    Wait(holdFrames);
    Release();
}

void PlayBot::Tap(pl::Transform* button, int holdFrames) { Tap(PointOf(button), holdFrames); }

void PlayBot::Tap(ScreenPoint at, int holdFrames) {
    Press(std::move(at));
    Wait(holdFrames);
    Release();
}

void PlayBot::Cancel() {
    steps_.clear();
    // Clearing the queue also drops the pending release, so a finger that is down has to be lifted
    // here or the input would stay pressed.
    if (pressed_) {
        pl::Input::Release(pointer_);
        pressed_ = false;
    }
}

// A press whose object is not on screen drops the rest of its gesture (up to its release), as
// a finger that finds nothing to touch does not go on dragging.
void PlayBot::SkipGesture() {
    ++missed_;
    // Stopping at a press as well keeps the next gesture whole if this one has no release. For a
    // drag the move, the wait and the release go, and the following Tick starts the next gesture.
    while (!steps_.empty() && steps_.front().kind != Kind::Release && steps_.front().kind != Kind::Press)
        steps_.pop_front();
    if (!steps_.empty() && steps_.front().kind == Kind::Release) steps_.pop_front();
}

void PlayBot::Tick() {
    if (steps_.empty()) return;
    Step& s = steps_.front();
    switch (s.kind) {
    case Kind::Press: {
        // The point is evaluated before the pop, which destroys the step that s refers to.
        auto p = s.at();
        steps_.pop_front();
        if (!p) {
            pl::log::Warn("bot: nothing to press on screen; gesture skipped");
            SkipGesture();
            return;
        }
        pointer_ = *p;
        pressed_ = true;
        pl::Input::Press(pointer_);
        return;
    }
    case Kind::Move: {
        // The start is fixed on the first frame only, while the goal may change on each one.
        if (s.done == 0) s.from = pointer_;
        std::optional<Vec2> to = s.at ? s.at() : std::optional<Vec2>(s.from + s.delta);
        if (!to) {
            // Lost sight of the goal: the finger stays where it is.
            ++missed_;
            steps_.pop_front();
            return;
        }
        ++s.done;
        const float t = static_cast<float>(s.done) / static_cast<float>(s.frames);
        // From x 100 to 200 in 4 frames the finger is at 125, 150, 175 and 200. The last fraction
        // is exactly 1, so it ends on the goal even if that has moved meanwhile.
        pointer_ = s.from + (*to - s.from) * t;
        pl::Input::Move(pointer_);
        if (s.done >= s.frames) steps_.pop_front();
        return;
    }
    case Kind::Wait:
        // A held finger stays put even if the window reported a pointer of its own this frame.
        if (pressed_) pl::Input::Move(pointer_);
        if (++s.done >= s.frames) steps_.pop_front();
        return;
    case Kind::Release:
        steps_.pop_front();
        pl::Input::Release(pointer_);
        pressed_ = false;
        return;
    }
}

}  // namespace plumbline
