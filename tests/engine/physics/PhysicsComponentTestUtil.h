/*
 * Gives component tests a fixture that builds simple objects in a World and advances it together
 * with a PhysicsSystem by whole fixed steps. Tests create objects with Box, Ball or Object, attach
 * a ContactLog, call Step or Seconds, then read what was logged. Nothing moves between those
 * calls, so setup can take several statements without time passing.
 */
#pragma once
// A world with a running physics system, and a component that notes the physics messages it
// hears.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "physics/BoxCollider.h"
#include "physics/Collision.h"
#include "physics/PhysicsComponents.h"
#include "physics/PhysicsSystem.h"
#include "physics/Rigidbody.h"
#include "physics/SphereCollider.h"
#include "scene/ComponentRegistry.h"
#include "scene/GameObject.h"
#include "scene/Layers.h"
#include "scene/World.h"

namespace pl::test {

class ContactLog : public Component {
    PL_COMPONENT(ContactLog)
public:
    std::vector<std::string> lines;
    Collision lastHit;
    // The name is stored as text, so the line stays readable after the other object is destroyed.
    void OnTriggerEnter(Collider& c) override { lines.push_back("enter " + c.gameObject().name()); }
    void OnTriggerExit(Collider& c) override { lines.push_back("exit " + c.gameObject().name()); }
    void OnCollisionEnter(Collision& c) override {
        lines.push_back("hit " + c.gameObject->name());
        // Each hit overwrites the one before; only lines keeps the full history.
        lastHit = c;
    }
};

class PhysicsComponentTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterSceneComponents();
        RegisterPhysicsComponents();
        ComponentRegistry::Instance().Register<ContactLog>();
        // Layers holds static state, so it is reset to keep one test's layer setup from reaching
        // the next.
        Layers::Reset();
    }

    // Physics steps as the app runs them: FixedUpdate pass, then the system.
    void Step(int steps = 1) {
        for (int i = 0; i < steps; ++i) {
            w.RunFixedUpdate();
            physics.FixedStep(kFixedStep);
        }
    }
    // Rounds to the nearest step, because float division can land just below a whole number:
    // 119.9999 must give 120 steps, where a plain cast would give 119.
    void Seconds(float s) { Step(static_cast<int>(std::lround(s / kFixedStep))); }

    GameObject* Object(const std::string& name, const Vec3& position, Transform* parent = nullptr) {
        GameObject* g = w.CreateObject(name, parent);
        g->transform().SetPosition(position);
        return g;
    }
    GameObject* Box(const std::string& name, const Vec3& position, const Vec3& size, bool withBody) {
        GameObject* g = Object(name, position);
        // Without a Rigidbody the box is fixed scenery, such as a floor or a zone.
        if (withBody) g->AddComponent<Rigidbody>();
        g->AddComponent<BoxCollider>()->SetSize(size);
        return g;
    }
    GameObject* Ball(const std::string& name, const Vec3& position, float radius = 0.25f) {
        GameObject* g = Object(name, position);
        g->AddComponent<Rigidbody>();
        g->AddComponent<SphereCollider>()->SetRadius(radius);
        return g;
    }

    // Destroyed last: the world's objects let go of it as they go.
    PhysicsSystem physics;
    World w;
};

}  // namespace pl::test
