/*
 * Keeps geometry on the CPU and builds its GL objects when they are first needed. Prepare and Draw
 * upload if the recorded context generation is out of date or SetData has marked the data stale; a
 * mesh without indices is skipped. The GL names can change in const methods because they are only
 * a cache of data_.
 */
#include "render/Mesh.h"

#include <epoxy/gl.h>

#include <cstddef>

#include "render/GpuContext.h"

namespace pl {

Mesh::Mesh(MeshData data) : data_(std::move(data)), bounds_(data_.Bounds()) {}

Mesh::~Mesh() { Release(); }

void Mesh::Release() const {
    // Names from an earlier context could match unrelated objects in the current one, so they are
    // forgotten rather than deleted.
    if (generation_ == GpuContext::Generation()) {
        glDeleteVertexArrays(1, &vao_);
        glDeleteBuffers(1, &vbo_);
        glDeleteBuffers(1, &ibo_);
    }
    vao_ = vbo_ = ibo_ = 0;
    generation_ = 0;
}

void Mesh::Upload() const {
    // Geometry changed in place (a rope each frame) is frame work, not a load's.
    if (vao_ == 0 || generation_ != GpuContext::Generation()) ++GpuContext::MutableCounters().meshUploads;
    Release();
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
    // The vertex array is bound first because it records the index buffer binding and the
    // attribute layout set below.
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data_.vertices.size() * sizeof(Vertex)),
                 data_.vertices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data_.indices.size() * sizeof(uint32_t)),
                 data_.indices.data(), GL_STATIC_DRAW);
    const GLsizei stride = sizeof(Vertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, uv)));
    generation_ = GpuContext::Generation();
    stale_ = false;
}

void Mesh::SetData(MeshData data) {
    data_ = std::move(data);
    bounds_ = data_.Bounds();
    // No GL call happens here; the next Prepare or Draw uploads, while the bounds are already
    // current.
    stale_ = true;
}

void Mesh::Prepare() const {
    if (data_.indices.empty() || !(generation_ != GpuContext::Generation() || stale_)) return;
    // Upload leaves its own vertex array bound, so the caller's binding is saved and put back.
    GLint previous = 0;
    glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &previous);
    Upload();
    glBindVertexArray(static_cast<GLuint>(previous));
}

void Mesh::Draw() const {
    if (data_.indices.empty()) return;
    if (generation_ != GpuContext::Generation() || stale_) Upload();
    glBindVertexArray(vao_);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(data_.indices.size()), GL_UNSIGNED_INT, nullptr);
}

}  // namespace pl
