/*
 * Collects pointer and key events in one shared state and turns them into a frame snapshot in
 * BeginFrame. Queries read that snapshot, so fed events stay invisible until the next BeginFrame.
 */
#include "input/Input.h"

#include <algorithm>

namespace pl {

Input::State& Input::s() {
    static State st;
    return st;
}

void Input::Press(Vec2 pos) {
    State& t = s();
    t.pos = pos;
    t.pressed = true;
    t.holding = true;
}

void Input::Move(Vec2 pos) { s().pos = pos; }

void Input::Release(Vec2 pos) {
    State& t = s();
    t.pos = pos;
    t.released = true;
    t.holding = false;
}

void Input::BeginFrame() {
    State& t = s();
    PointerFrame f;
    f.position = t.pos;
    const bool wasHeld = t.frame.held;
    bool keepPress = false;
    if (t.pendingUp) {
        // The release of last frame's quick click; a new press waits for the next frame.
        f.up = true;
        f.held = false;
        t.pendingUp = false;
        // Only a press that is still held is carried over; the next frame then reports it as down.
        keepPress = t.pressed && t.holding;
    } else if (t.pressed && !wasHeld) {
        f.down = true;
        f.held = true;
        // Holding reflects the latest event, so it is false only if the release came last. This
        // frame then reads down and held, the next one up.
        if (t.released && !t.holding) t.pendingUp = true;  // press and release in one frame
    } else if (t.released && wasHeld) {
        f.up = true;
        f.held = false;
    } else {
        f.held = wasHeld;
    }
    if (t.pendingUp) f.held = true;
    f.touchCount = f.held || f.up ? 1 : 0;
    t.pressed = keepPress;
    t.released = false;
    t.frame = f;
    t.keysDown = std::move(t.keysFed);
    // A moved-from vector has unspecified contents, so it is cleared before new keys arrive.
    t.keysFed.clear();
}

void Input::SetFrame(const PointerFrame& f) {
    State& t = s();
    t.frame = f;
    t.pos = f.position;
    // Drops events fed earlier so they cannot leak into the next BeginFrame.
    t.pressed = t.released = t.pendingUp = false;
    t.holding = f.held;
}

bool Input::GetKeyDown(const std::string& key) {
    auto& k = s().keysDown;
    return std::find(k.begin(), k.end(), key) != k.end();
}

void Input::PressKey(const std::string& key) { s().keysFed.push_back(key); }

void Input::Reset() {
    // The screen size survives a reset.
    const int w = s().width, h = s().height;
    s() = State{};
    s().width = w;
    s().height = h;
}

}  // namespace pl
