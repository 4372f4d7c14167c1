#pragma once
// Meshes generated from primitive shapes, centred on the origin with y up. Every shape comes
// with outward unit normals and uvs in [0, 1].
#include <optional>
#include <string_view>

#include "render/MeshData.h"

namespace pl {

enum class PrimitiveType { Box, RoundedBox, Sphere, Cylinder, Cone, Capsule, Torus, Plane };

// What to build. Fields a shape does not use are ignored; defaults come from DefaultPrimitive().
struct PrimitiveDesc {
    PrimitiveType type = PrimitiveType::Box;
    Vec3 size{1.f};             // box, rounded box: full extents; plane: x and z extents
    float radius = 0.5f;        // sphere, cylinder, cone, capsule; torus: centre of the tube
    float height = 1.f;         // cylinder, cone; capsule: total height including the caps
    float cornerRadius = 0.1f;  // rounded box
    float tubeRadius = 0.15f;   // torus
    int segments = 24;          // divisions around the y axis (torus: around its ring)
    int rings = 16;             // divisions from bottom to top (torus: around the tube)
    int subdivisions = 1;       // plane grid cells per side; rounded box: cells per flat side

    bool operator==(const PrimitiveDesc&) const = default;
};

// The defaults of one shape: every shape fits a unit cube except the capsule, 2 tall.
PrimitiveDesc DefaultPrimitive(PrimitiveType type);

class Primitives {
public:
    static MeshData Build(const PrimitiveDesc& desc);

    static MeshData Box(const Vec3& size);
    static MeshData RoundedBox(const Vec3& size, float cornerRadius, int cornerSegments, int flatSubdivisions = 1);
    static MeshData Sphere(float radius, int segments, int rings);
    static MeshData Cylinder(float radius, float height, int segments);
    static MeshData Cone(float radius, float height, int segments);
    static MeshData Capsule(float radius, float height, int segments, int rings);
    static MeshData Torus(float radius, float tubeRadius, int segments, int rings);
    static MeshData Plane(const Vec2& size, int subdivisions);

    // "box", "roundedBox", "sphere", ... as written in model data; case-insensitive.
    static std::optional<PrimitiveType> ParseType(std::string_view name);
    static const char* TypeName(PrimitiveType type);
};

}  // namespace pl
