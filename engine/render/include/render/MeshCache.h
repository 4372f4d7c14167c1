#pragma once
// Primitive meshes shared by every renderer asking for the same shape; a mesh lives while some
// renderer holds it.
#include <memory>

#include "render/Mesh.h"
#include "render/Primitives.h"

namespace pl {

class MeshCache {
public:
    static std::shared_ptr<Mesh> Get(const PrimitiveDesc& desc);
    // Live cached meshes (tests check sharing).
    static size_t LiveCount();
};

}  // namespace pl
