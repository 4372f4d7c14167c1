#pragma once
// The 32 named layers and which pairs of them collide. Layer 0 is "Default"; every pair collides
// until told otherwise. The matrix is symmetric: SetCollide(a, b) also sets (b, a).
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "physics/PhysicsTypes.h"

namespace pl {

class CollisionMatrix {
public:
    CollisionMatrix();

    // Names layer `layer`; an empty name leaves the layer unnamed.
    void SetLayerName(int layer, std::string name);
    // The layer's name, empty when unnamed.
    const std::string& LayerName(int layer) const;
    // Index of the layer with this name, or -1.
    int LayerIndex(std::string_view name) const;
    // Mask with the bits of the named layers; unknown names add nothing.
    uint32_t MaskOf(std::initializer_list<std::string_view> names) const;

    // Makes layers a and b collide (or not), both ways.
    void SetCollide(int a, int b, bool collide);
    bool ShouldCollide(int a, int b) const;
    // Mask of the layers that layer `layer` collides with.
    uint32_t CollideMask(int layer) const;

    bool operator==(const CollisionMatrix&) const = default;

    static bool IsValidLayer(int layer) { return layer >= 0 && layer < kLayerCount; }

private:
    std::array<std::string, kLayerCount> names_;
    std::array<uint32_t, kLayerCount> rows_;
};

}  // namespace pl
