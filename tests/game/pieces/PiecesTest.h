/*
 * Loads on top of the base fixture the component types and layers that piece scenes need, then
 * drives the world by hand. A derived SetUp calls this one first, loads its scene, and steps once
 * so that components start before they are looked up. Step runs updates, routines, tweens and late
 * updates in that order, so late updates see the values tweens have just written.
 */
#pragma once
// The game test fixture with tweens advanced each frame, as the app does.
#include "GameTestSupport.h"
#include "physics/PhysicsComponents.h"
#include "render/RenderComponents.h"
#include "scene/ComponentRegistry.h"
#include "scene/Layers.h"
#include "tween/Animator.h"
#include "scene/GameObject.h"
#include "scene/Transform.h"
#include "tween/TweenEngine.h"

namespace plumbline::test {

// An angle in degrees brought into (-180, 180].
inline float Wrap180(float deg) {
    while (deg > 180.f) deg -= 360.f;
    while (deg <= -180.f) deg += 360.f;
    return deg;
}
inline pl::Vec3 Wrap180(pl::Vec3 e) { return {Wrap180(e.x), Wrap180(e.y), Wrap180(e.z)}; }

class PiecesTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        pl::RegisterRenderComponents();
        pl::RegisterPhysicsComponents();
        pl::ComponentRegistry::Instance().Register<pl::Animator>();
        pl::Layers::LoadFile(std::string(PLUMBLINE_ASSET_DIR) + "/Settings/Layers.yaml");
    }
    void TearDown() override {
        // The tween engine is shared, so tweens left running would carry on into the next test.
        pl::TweenEngine::Current().KillAll();
        GameTest::TearDown();
    }
    void Step(float dt = kDt) {
        pl::Time::BeginFrame(dt);
        world.RunUpdate();
        pl::RoutineScheduler::Current().Update();
        pl::TweenEngine::Current().Update(dt, dt);
        world.RunLateUpdate();
        world.EndFrame();
    }
    void StepFor(float seconds) {
        // Rounds to the nearest frame; plain truncation could lose one when the division lands
        // just under a whole number.
        const int frames = static_cast<int>(seconds / kDt + 0.5f);
        for (int i = 0; i < frames; ++i) Step();
    }
    // "Marker/Points/P1" picks the root Marker, then searches "Points/P1" below it. An unknown
    // path gives null.
    pl::GameObject* Obj(const std::string& path) {
        for (pl::GameObject* root : world.roots()) {
            if (root->name() == path) return root;
            const auto slash = path.find('/');
            if (slash != std::string::npos && root->name() == path.substr(0, slash))
                if (pl::Transform* t = root->transform().Find(path.substr(slash + 1))) return &t->gameObject();
        }
        return nullptr;
    }
    template <class T>
    T* Comp(const std::string& path) {
        pl::GameObject* go = Obj(path);
        return go ? go->GetComponent<T>() : nullptr;
    }
};

}  // namespace plumbline::test
