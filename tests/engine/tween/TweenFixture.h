#pragma once
// A world with one object and an engine of its own per test; Step() plays frames.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scene/World.h"
#include "tween/TweenEngine.h"
#include "tween/Tweens.h"

namespace pl::test {

class TweenFixture : public ::testing::Test {
protected:
    void SetUp() override {
        TweenEngine::SetCurrent(&engine);
        obj = world.CreateObject("Mover");
        tr = &obj->transform();
    }
    void TearDown() override { TweenEngine::SetCurrent(nullptr); }

    // Plays `frames` frames of `dt` seconds, scaled and unscaled alike.
    void Step(float dt, int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.Update(dt, dt);
    }
    GameObject* Make(const std::string& name) { return world.CreateObject(name); }

    World world;
    TweenEngine engine;
    GameObject* obj = nullptr;
    Transform* tr = nullptr;
    std::vector<std::string> log;
};

// A float on an object, tweened through To.
struct Gauge {
    float value = 0;
    TweenHandle To(Object& owner, float end, float duration) {
        return Tweens::To(owner, [this] { return value; }, [this](float v) { value = v; }, end, duration);
    }
};

}  // namespace pl::test
