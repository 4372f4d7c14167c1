#pragma once
// A mesh ready to draw: keeps its CPU data and uploads it to a VAO/VBO/IBO on first draw, so it
// can be made (and measured) without a GL context.
#include <cstdint>
#include <memory>

#include "render/MeshData.h"

namespace pl {

class Mesh {
public:
    explicit Mesh(MeshData data);
    ~Mesh();
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;

    const MeshData& data() const { return data_; }
    const Aabb& bounds() const { return bounds_; }
    size_t indexCount() const { return data_.indices.size(); }

    // Replaces the geometry (a rope re-shaped each frame); uploaded again on the next draw.
    void SetData(MeshData data);

    // Binds the vertex array (uploading first if needed) and draws all triangles.
    void Draw() const;
    // Uploads now if needed (a scene prepared ahead of its first frame); needs a current context.
    void Prepare() const;

private:
    void Upload() const;
    void Release() const;

    MeshData data_;
    Aabb bounds_;
    mutable unsigned vao_ = 0, vbo_ = 0, ibo_ = 0;
    mutable uint32_t generation_ = 0;
    mutable bool stale_ = false;
};

}  // namespace pl
