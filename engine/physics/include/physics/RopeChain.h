#pragma once
// The drawn shape of a rope: a chain of particles pinned at both ends, integrated with Verlet
// steps and held to its segment length by a fixed number of relaxation passes. It sags under
// gravity while its ends are closer than the rest length and lies straight once they are not,
// except where the collision callback pushes it out of a body in its way.
// It carries no load: the rope's pull comes from the world's rope constraint.
#include <functional>
#include <vector>

#include "base/MathUtil.h"

namespace pl {

// Relaxation passes per step; enough for a 16-particle chain to keep its length visibly.
constexpr int kRopeChainIterations = 24;
// Fraction of particle velocity kept per step; damps the chain's swing.
constexpr float kRopeChainVelocityKeep = 0.98f;
constexpr int kRopeChainMinParticles = 2;

class RopeChain {
public:
    // Pushes a particle at `p` (radius r) out of whatever it overlaps; returns the moved point.
    using Collide = std::function<Vec3(const Vec3& p, float radius)>;

    // Lays `count` particles (at least 2) on the straight line from a to b.
    void Reset(const Vec3& a, const Vec3& b, int count);
    // Advances one step of dt seconds with the ends pinned at a and b.
    void Step(const Vec3& a, const Vec3& b, float restLength, const Vec3& gravity, float dt,
              float radius = 0.0f, const Collide& collide = nullptr);

    const std::vector<Vec3>& Points() const { return points_; }
    // Length of the polyline through the particles.
    float Length() const;

private:
    void LayStraight(const Vec3& a, const Vec3& b);

    std::vector<Vec3> points_;
    std::vector<Vec3> previous_;
};

}  // namespace pl
