#include "physics/RopeChain.h"

#include <algorithm>

namespace pl {

void RopeChain::Reset(const Vec3& a, const Vec3& b, int count) {
    const int n = std::max(count, kRopeChainMinParticles);
    points_.assign(static_cast<size_t>(n), a);
    LayStraight(a, b);
    previous_ = points_;
}

void RopeChain::Step(const Vec3& a, const Vec3& b, float restLength, const Vec3& gravity, float dt,
                     float radius, const Collide& collide) {
    if (points_.size() < static_cast<size_t>(kRopeChainMinParticles)) Reset(a, b, kRopeChainMinParticles);
    const size_t n = points_.size();

    // A rope at or beyond its length is straight; drawing it with sag would show slack that the
    // load-bearing constraint does not have.
    if (glm::length(b - a) >= restLength) {
        LayStraight(a, b);
        // Taut, it cannot sag, but it still lies over a body in its way instead of through it.
        if (collide)
            for (size_t i = 1; i + 1 < n; ++i) points_[i] = collide(points_[i], radius);
        previous_ = points_;
        return;
    }

    const Vec3 pull = gravity * dt * dt;
    for (size_t i = 1; i + 1 < n; ++i) {
        const Vec3 velocity = (points_[i] - previous_[i]) * kRopeChainVelocityKeep;
        previous_[i] = points_[i];
        points_[i] += velocity + pull;
    }
    points_.front() = previous_.front() = a;
    points_.back() = previous_.back() = b;

    const float segment = restLength / static_cast<float>(n - 1);
    for (int pass = 0; pass < kRopeChainIterations; ++pass) {
        // Alternate the sweep direction so neither end is favoured.
        const bool forward = (pass % 2) == 0;
        for (size_t k = 0; k + 1 < n; ++k) {
            const size_t i = forward ? k : n - 2 - k;
            Vec3& p = points_[i];
            Vec3& q = points_[i + 1];
            const Vec3 d = q - p;
            const float len = glm::length(d);
            if (len <= 0.0f) continue;
            const Vec3 fix = d * ((len - segment) / len);
            const bool pinnedP = i == 0, pinnedQ = i + 1 == n - 1;
            if (pinnedP && pinnedQ) continue;
            if (pinnedP) q -= fix;
            else if (pinnedQ) p += fix;
            else {
                p += fix * 0.5f;
                q -= fix * 0.5f;
            }
        }
    }
    // Once per step: collision queries cost far more than a relaxation pass.
    if (collide)
        for (size_t i = 1; i + 1 < n; ++i) points_[i] = collide(points_[i], radius);
}

float RopeChain::Length() const {
    float sum = 0.0f;
    for (size_t i = 1; i < points_.size(); ++i) sum += glm::length(points_[i] - points_[i - 1]);
    return sum;
}

void RopeChain::LayStraight(const Vec3& a, const Vec3& b) {
    const size_t n = points_.size();
    for (size_t i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(n - 1);
        points_[i] = a + (b - a) * t;
    }
}

}  // namespace pl
