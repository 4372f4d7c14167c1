/*
 * Shares one mesh between callers that ask for equal primitive descriptions. The map holds weak
 * pointers, so a mesh lives only while someone outside uses it, and a later Get rebuilds it.
 */
#include "render/MeshCache.h"

#include <map>
#include <tuple>

namespace pl {

namespace {

using Key = std::tuple<int, float, float, float, float, float, float, float, int, int, int>;

Key KeyOf(const PrimitiveDesc& d) {
    return {static_cast<int>(d.type), d.size.x,     d.size.y,   d.size.z, d.radius,      d.height,
            d.cornerRadius,           d.tubeRadius, d.segments, d.rings,  d.subdivisions};
}

std::map<Key, std::weak_ptr<Mesh>>& Cache() {
    static std::map<Key, std::weak_ptr<Mesh>> c;
    return c;
}

}  // namespace

std::shared_ptr<Mesh> MeshCache::Get(const PrimitiveDesc& desc) {
    // Indexing inserts an empty weak pointer for a new key, so a first request and an expired mesh
    // take the same path.
    auto& slot = Cache()[KeyOf(desc)];
    if (auto m = slot.lock()) return m;
    auto m = std::make_shared<Mesh>(Primitives::Build(desc));
    slot = m;
    return m;
}

size_t MeshCache::LiveCount() {
    size_t n = 0;
    for (auto it = Cache().begin(); it != Cache().end();) {
        if (it->second.expired()) {
            it = Cache().erase(it);
        } else {
            ++n;
            ++it;
        }
    }
    return n;
}

}  // namespace pl
