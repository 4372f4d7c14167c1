/*
 * Stores which layers collide as one bit row per layer, where bit b of row a stands for the pair a
 * and b, next to the layers' names. A bad layer number throws in the setters, while
 * ShouldCollide() answers false.
 */
#include "physics/CollisionMatrix.h"

#include <stdexcept>

#include <fmt/format.h>

namespace pl {
namespace {
void CheckLayer(int layer, const char* where) {
    if (!CollisionMatrix::IsValidLayer(layer))
        throw std::out_of_range(fmt::format("CollisionMatrix::{}: layer {} is outside 0..{}", where, layer,
                                            kLayerCount - 1));
}
}  // namespace

CollisionMatrix::CollisionMatrix() {
    rows_.fill(kAllLayers);
    names_[kDefaultLayer] = "Default";
}

void CollisionMatrix::SetLayerName(int layer, std::string name) {
    CheckLayer(layer, "SetLayerName");
    names_[layer] = std::move(name);
}

const std::string& CollisionMatrix::LayerName(int layer) const {
    CheckLayer(layer, "LayerName");
    return names_[layer];
}

int CollisionMatrix::LayerIndex(std::string_view name) const {
    // Unnamed layers hold empty strings, so an empty name would match the first of them.
    if (name.empty()) return -1;
    for (int i = 0; i < kLayerCount; ++i)
        if (names_[i] == name) return i;
    return -1;
}

uint32_t CollisionMatrix::MaskOf(std::initializer_list<std::string_view> names) const {
    uint32_t mask = 0;
    for (std::string_view n : names) {
        const int i = LayerIndex(n);
        // Unknown names are skipped; indices 0 and 3 give 1 + 8 = 9.
        if (i >= 0) mask |= 1u << i;
    }
    return mask;
}

// Both rows change together, which keeps the answer the same for (a, b) and (b, a).
void CollisionMatrix::SetCollide(int a, int b, bool collide) {
    CheckLayer(a, "SetCollide");
    CheckLayer(b, "SetCollide");
    if (collide) {
        rows_[a] |= 1u << b;
        rows_[b] |= 1u << a;
    } else {
        rows_[a] &= ~(1u << b);
        rows_[b] &= ~(1u << a);
    }
}

bool CollisionMatrix::ShouldCollide(int a, int b) const {
    if (!IsValidLayer(a) || !IsValidLayer(b)) return false;
    return (rows_[a] >> b) & 1u;
}

uint32_t CollisionMatrix::CollideMask(int layer) const {
    CheckLayer(layer, "CollideMask");
    return rows_[layer];
}

}  // namespace pl
