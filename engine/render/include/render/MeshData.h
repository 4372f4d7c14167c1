#pragma once
// Triangle mesh on the CPU: interleaved vertices and 32-bit indices. Triangles wind
// counter-clockwise seen from the side their normal points to (right-handed).
#include <cstdint>
#include <vector>

#include "base/MathUtil.h"
#include "render/Aabb.h"

namespace pl {

struct Vertex {
    Vec3 position{0.f};
    Vec3 normal{0.f, 1.f, 0.f};
    Vec2 uv{0.f};
};

class MeshData {
public:
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;

    size_t TriangleCount() const { return indices.size() / 3; }
    Aabb Bounds() const;
    // Appends `other` transformed by `m` (normals by its inverse transpose).
    void Append(const MeshData& other, const Mat4& m = Mat4(1.f));
    // Adds a triangle unless it has no area (pole and apex rows of generated shapes).
    void AddTriangle(uint32_t a, uint32_t b, uint32_t c);
};

}  // namespace pl
