#pragma once
// A per-world service the app loop drives (physics, rendering, audio). Each hook is optional.
// Frame order: BeginFrame, FixedStep x N (after the FixedUpdate pass of each step), Update pass,
// routines, tweens, LateUpdate pass, LateFrame, Render, EndFrame (before deferred destroys).
namespace pl {

class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual const char* name() const = 0;
    virtual void BeginFrame() {}
    virtual void FixedStep(float /*fixedDt*/) {}
    virtual void LateFrame(float /*dt*/) {}
    virtual void Render() {}
    virtual void EndFrame() {}
};

}  // namespace pl
