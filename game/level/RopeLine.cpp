/*
 * Builds an open-ended tube mesh around the rope's points. Awake looks up the rope and the
 * renderer; LateUpdate moves the points into local space, sets a ring of vertices around each and
 * joins neighbouring rings. The mesh is created for the first usable chain and refilled after
 * that.
 */
#include "level/RopeLine.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/gtc/constants.hpp>

#include "physics/PhysicsRope.h"
#include "render/Mesh.h"
#include "render/MeshData.h"
#include "render/MeshRenderer.h"
#include "scene/GameObject.h"
#include "scene/Reflect.h"
#include "scene/Transform.h"

namespace plumbline {

using pl::Vec3;

void RopeLine::Describe(pl::Reflect& r) {
    r.Field("thickness", thickness);
    r.Field("sides", sides);
    r.Field("color", color);
}

void RopeLine::Awake() {
    rope_ = gameObject().GetComponent<pl::PhysicsRope>();
    renderer_ = gameObject().GetComponent<pl::MeshRenderer>();
    if (!renderer_) {
        renderer_ = gameObject().AddComponent<pl::MeshRenderer>();
        // Only a renderer added here takes the color field; one already on the object keeps its
        // material's colour.
        renderer_->material()->color = color;
    }
    renderer_->castShadows = true;
}

void RopeLine::LateUpdate() {
    if (!rope_ || !renderer_) return;
    // The chain in this object's space, without repeated points.
    const pl::Mat4 toLocal = transform().worldToLocalMatrix();
    std::vector<Vec3> pts;
    for (const Vec3& w : rope_->points()) {
        const Vec3 p = Vec3(toLocal * pl::Vec4(w, 1.f));
        if (pts.empty() || glm::length(p - pts.back()) > kMinPieceLength) pts.push_back(p);
    }
    if (pts.size() < 2) return;

    const int n = std::max(sides, kMinSides);
    pl::MeshData data;
    data.vertices.reserve(pts.size() * n);
    for (size_t i = 0; i < pts.size(); ++i) {
        // Inner rings face along the line between both neighbours, which shares the bend; an end
        // ring uses its single piece.
        const Vec3 ahead = pts[std::min(i + 1, pts.size() - 1)] - pts[i > 0 ? i - 1 : 0];
        const Vec3 dir = glm::normalize(ahead);
        // Any direction across the rope will do for the ring's start.
        const Vec3 ref = std::fabs(dir.y) < 0.9f ? Vec3(0, 1, 0) : Vec3(1, 0, 0);
        // ref must not run parallel to dir, or the cross product is zero and cannot be normalized.
        // A rope hanging straight down, (0,-1,0), takes the x axis and gets u = (0,0,1).
        const Vec3 u = glm::normalize(glm::cross(dir, ref));
        const Vec3 v = glm::cross(dir, u);
        for (int k = 0; k < n; ++k) {
            const float a = glm::two_pi<float>() * static_cast<float>(k) / static_cast<float>(n);
            const Vec3 normal = u * std::cos(a) + v * std::sin(a);
            data.vertices.push_back({pts[i] + normal * thickness, normal, pl::Vec2(0.f)});
        }
    }
    for (uint32_t i = 0; i + 1 < pts.size(); ++i) {
        for (uint32_t k = 0; k < static_cast<uint32_t>(n); ++k) {
            // Wraps the last facet to the ring's start: with n = 6, i = 0 and k = 5, the corners
            // are a = 5, b = 0, c = 11, d = 6.
            const uint32_t k1 = (k + 1) % n;
            const uint32_t a = i * n + k, b = i * n + k1, c = (i + 1) * n + k, d = (i + 1) * n + k1;
            data.AddTriangle(a, b, c);
            data.AddTriangle(b, d, c);
        }
    }
    if (!mesh_) {
        mesh_ = std::make_shared<pl::Mesh>(std::move(data));
        renderer_->SetMesh(mesh_);
    } else {
        mesh_->SetData(std::move(data));
    }
}

}  // namespace plumbline
