#pragma once
// How the renderer's types are named in scene data: enum members by name, colour gradients as
// [[time, colour], ...], particle bursts as [[time, count], ...] and layer masks as a layer
// name, a list of names, "Everything", "Nothing" or a number.
#include <cstdint>

#include "render/ColorGradient.h"
#include "render/Material.h"
#include "render/ParticleEmitter.h"
#include "render/Primitives.h"
#include "render/RenderCamera.h"
#include "render/TextLayout.h"
#include "scene/Enum.h"
#include "scene/FieldCodec.h"

namespace pl {

// Member names in declaration order, so EnumTable's running values match the enums.
inline const EnumTable& PlEnumTable(PrimitiveType) {
    static const EnumTable t("Box, RoundedBox, Sphere, Cylinder, Cone, Capsule, Torus, Plane");
    return t;
}
inline const EnumTable& PlEnumTable(BlendMode) {
    static const EnumTable t("Opaque, Transparent, Additive");
    return t;
}
inline const EnumTable& PlEnumTable(ClearFlags) {
    static const EnumTable t("SolidColor, DepthOnly, Nothing");
    return t;
}
inline const EnumTable& PlEnumTable(ParticleShape) {
    static const EnumTable t("Point, Sphere, Cone");
    return t;
}
inline const EnumTable& PlEnumTable(ParticleBlend) {
    static const EnumTable t("Alpha, Additive");
    return t;
}
inline const EnumTable& PlEnumTable(SimulationSpace) {
    static const EnumTable t("Local, World");
    return t;
}
inline const EnumTable& PlEnumTable(TextAnchor) {
    static const EnumTable t(
        "UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, "
        "LowerRight");
    return t;
}

// Layers a camera draws (or a ray cast hits): bit n = layer n.
struct LayerMask {
    static constexpr uint32_t kEverything = 0xFFFFFFFFu;
    uint32_t bits = kEverything;
    bool Has(int layer) const { return layer >= 0 && layer < 32 && ((bits >> layer) & 1u); }
    bool operator==(const LayerMask&) const = default;
};

template <>
struct FieldCodec<LayerMask> : PlainCopy<LayerMask> {
    static constexpr const char* kName = "layer mask";
    static void Read(const YAML::Node& n, LayerMask& v, LoadContext& c);
};

template <>
struct FieldCodec<ColorGradient> : PlainCopy<ColorGradient> {
    static constexpr const char* kName = "gradient";
    static void Read(const YAML::Node& n, ColorGradient& v, LoadContext& c);
};

template <>
struct FieldCodec<ParticleBurst> : PlainCopy<ParticleBurst> {
    static constexpr const char* kName = "burst";
    static void Read(const YAML::Node& n, ParticleBurst& v, LoadContext& c);
};

}  // namespace pl
