#pragma once
// Draws the PhysicsRope on its object as a thin tube through the rope's chain, rebuilt each
// frame after physics. The tube goes into the object's MeshRenderer (added when missing), so
// whatever colours that renderer's material (a lever's rope flashing) colours the rope.
//
// Scene data fields: thickness (tube radius), sides (facets around the tube), color.
#include <memory>

#include "base/MathUtil.h"
#include "scene/Component.h"

namespace pl {
class Mesh;
class MeshRenderer;
class PhysicsRope;
}  // namespace pl

namespace plumbline {

class RopeLine : public pl::Component {
    PL_COMPONENT(RopeLine)
public:
    static constexpr float kDefaultThickness = 0.035f;
    static constexpr int kDefaultSides = 6;
    static constexpr int kMinSides = 3;
    // Chain points closer than this are merged, so a tube never has a zero-length piece.
    static constexpr float kMinPieceLength = 1e-4f;

    float thickness = kDefaultThickness;
    int sides = kDefaultSides;
    pl::Color color{0.16f, 0.14f, 0.12f, 1.f};

    void Describe(pl::Reflect& r) override;
    void Awake() override;
    void LateUpdate() override;

    // The tube's vertex count for a chain of `points` points (for checks).
    int VertexCount(int points) const { return points * std::max(sides, kMinSides); }

private:
    pl::PhysicsRope* rope_ = nullptr;
    pl::MeshRenderer* renderer_ = nullptr;
    std::shared_ptr<pl::Mesh> mesh_;
};

}  // namespace plumbline
