#include "render/MeshData.h"

namespace pl {

namespace {
// Triangles with a smaller doubled area than this are dropped as degenerate.
constexpr float kDegenerateArea = 1e-12f;
}  // namespace

Aabb MeshData::Bounds() const {
    Aabb b;
    for (const Vertex& v : vertices) b.Add(v.position);
    return b;
}

void MeshData::Append(const MeshData& other, const Mat4& m) {
    const uint32_t base = static_cast<uint32_t>(vertices.size());
    const glm::mat3 nm = glm::transpose(glm::inverse(glm::mat3(m)));
    const bool mirrored = glm::determinant(glm::mat3(m)) < 0.f;
    for (const Vertex& v : other.vertices)
        vertices.push_back({Vec3(m * Vec4(v.position, 1.f)), glm::normalize(nm * v.normal), v.uv});
    for (size_t i = 0; i + 2 < other.indices.size(); i += 3) {
        // A mirroring transform flips the winding; swap two corners to keep fronts outside.
        indices.push_back(base + other.indices[i]);
        indices.push_back(base + other.indices[i + (mirrored ? 2 : 1)]);
        indices.push_back(base + other.indices[i + (mirrored ? 1 : 2)]);
    }
}

void MeshData::AddTriangle(uint32_t a, uint32_t b, uint32_t c) {
    const Vec3 n = glm::cross(vertices[b].position - vertices[a].position, vertices[c].position - vertices[a].position);
    if (glm::dot(n, n) <= kDegenerateArea * kDegenerateArea) return;
    indices.insert(indices.end(), {a, b, c});
}

}  // namespace pl
