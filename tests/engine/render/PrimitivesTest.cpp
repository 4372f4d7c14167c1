/*
 * Builds each primitive and measures the mesh itself: enclosed volume or surface area, bounding
 * box, normals, texture coordinates and winding. Cases pairs each shape's description with values
 * worked out analytically, and one test runs the same checks over all of them. The remaining tests
 * pin down exact vertex and index counts, the plane's texture direction, appending under a
 * mirroring transform, and type names.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "render/Primitives.h"

namespace pl {
namespace {

constexpr float kPi = 3.14159265358979f;

// Volume enclosed by the triangles (divergence theorem); positive only if every triangle winds
// counter-clockwise seen from outside.
double SignedVolume(const MeshData& m) {
    double v = 0;
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        const Vec3 a = m.vertices[m.indices[i]].position, b = m.vertices[m.indices[i + 1]].position,
                   c = m.vertices[m.indices[i + 2]].position;
        // Each triangle forms a tetrahedron with the origin whose signed volume is a . (b x c) /
        // 6. Parts outside the mesh are counted once with each sign and cancel, so the origin need
        // not lie inside.
        v += glm::dot(a, glm::cross(b, c)) / 6.0;
    }
    return v;
}

double Area(const MeshData& m) {
    double a = 0;
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        const Vec3 p = m.vertices[m.indices[i]].position, q = m.vertices[m.indices[i + 1]].position,
                   r = m.vertices[m.indices[i + 2]].position;
        // Half the length of the cross product of two edges. It carries no sign, so unlike the
        // volume this says nothing about winding.
        a += glm::length(glm::cross(q - p, r - p)) / 2.0;
    }
    return a;
}

struct ShapeCase {
    const char* label;
    PrimitiveDesc desc;
    double volume;     // analytic; 0 for open shapes
    double area;       // checked when volume is 0
    Vec3 bounds;       // expected bounding box size
    double tolerance;  // relative, for the faceting of curved shapes
};

// Starts from the type's defaults, so a case names just what it changes. The expected values below
// rely on the defaults for the rest, such as a radius of 0.5 for the sphere.
PrimitiveDesc Desc(PrimitiveType t, auto&& edit) {
    PrimitiveDesc d = DefaultPrimitive(t);
    edit(d);
    return d;
}

std::vector<ShapeCase> Cases() {
    const float r = 0.2f, in = 1.f - 2.f * r;
    // With r = 0.2 the inner cube has edge 0.6. Added up are that cube (0.216), six slabs on its
    // faces (0.432), twelve quarter cylinders making three whole ones (0.226) and eight corner
    // pieces making one sphere (0.034), about 0.908 in all.
    const double rounded = in * in * in + 2 * r * 3 * in * in + kPi * r * r * 3 * in + 4.0 / 3 * kPi * r * r * r;
    return {
        {"box",
         Desc(PrimitiveType::Box,
              [](auto& d) {
                  d.size = {1, 2, 3};
              }),
         6.0,
         0,
         {1, 2, 3},
         1e-5},
        {"roundedBox",
         Desc(PrimitiveType::RoundedBox,
              [&](auto& d) {
                  d.cornerRadius = r;
                  d.segments = 32;
              }),
         rounded,
         0,
         {1, 1, 1},
         0.01},
        {"sphere",
         Desc(PrimitiveType::Sphere,
              [](auto& d) {
                  // A faceted shape with its corners on the true surface encloses slightly less
                  // than the curved one. A 64-sided polygon loses about 0.16% of its circle's
                  // area, well within the 1% tolerance.
                  d.segments = 64;
                  d.rings = 48;
              }),
         4.0 / 3 * kPi * 0.125,
         0,
         {1, 1, 1},
         0.01},
        {"cylinder",
         Desc(PrimitiveType::Cylinder,
              [](auto& d) {
                  d.segments = 64;
                  d.height = 2;
              }),
         kPi * 0.25 * 2,
         0,
         {1, 2, 1},
         0.01},
        {"cone", Desc(PrimitiveType::Cone, [](auto& d) { d.segments = 64; }), kPi * 0.25 / 3, 0, {1, 1, 1}, 0.01},
        {"capsule",
         Desc(PrimitiveType::Capsule,
              [](auto& d) {
                  // The expected volume is a cylinder of height 1 plus one whole sphere from the
                  // two round ends, which makes the total height 2.
                  d.segments = 64;
                  d.rings = 48;
              }),
         kPi * 0.25 + 4.0 / 3 * kPi * 0.125,
         0,
         {1, 2, 1},
         0.01},
        {"torus",
         Desc(PrimitiveType::Torus,
              [](auto& d) {
                  // The formula is 2 * pi^2 * R * r^2 with R = 0.35 and r = 0.15. The outer width
                  // is then 2 * (0.35 + 0.15) = 1 and the height 2 * 0.15 = 0.3.
                  d.segments = 96;
                  d.rings = 48;
              }),
         2 * kPi * kPi * 0.35 * 0.15 * 0.15,
         0,
         {1, 0.3f, 1},
         0.01},
        {"plane",
         Desc(PrimitiveType::Plane,
              [](auto& d) {
                  d.size = {2, 0, 3};
                  d.subdivisions = 4;
              }),
         0,
         6.0,
         {2, 0, 3},
         1e-5},
    };
}

TEST(Primitives, EveryShapeHasOutwardUnitNormalsUvsAndTheRightSize) {
    for (const ShapeCase& c : Cases()) {
        SCOPED_TRACE(c.label);
        const MeshData m = Primitives::Build(c.desc);
        ASSERT_FALSE(m.indices.empty());
        ASSERT_EQ(m.indices.size() % 3, 0u);
        // Must come before the loops below, which use the indices to reach into the vertices.
        for (uint32_t i : m.indices) ASSERT_LT(i, m.vertices.size());
        for (const Vertex& v : m.vertices) {
            ASSERT_NEAR(glm::length(v.normal), 1.f, 1e-4f);
            ASSERT_GE(v.uv.x, -1e-5f);
            ASSERT_LE(v.uv.x, 1.f + 1e-5f);
            ASSERT_GE(v.uv.y, -1e-5f);
            ASSERT_LE(v.uv.y, 1.f + 1e-5f);
        }
        // The winding of each triangle agrees with the normals at its corners.
        int disagree = 0;
        for (size_t i = 0; i < m.indices.size(); i += 3) {
            const Vertex &a = m.vertices[m.indices[i]], &b = m.vertices[m.indices[i + 1]],
                         &d = m.vertices[m.indices[i + 2]];
            const Vec3 face = glm::cross(b.position - a.position, d.position - a.position);
            // The summed corner normals stand for the average direction of the surface. Comparing
            // with <= also counts triangles of zero area, whose cross product vanishes.
            if (glm::dot(face, a.normal + b.normal + d.normal) <= 0.f) ++disagree;
        }
        EXPECT_EQ(disagree, 0);
        const Aabb box = m.Bounds();
        EXPECT_NEAR(box.Size().x, c.bounds.x, 1e-4f);
        EXPECT_NEAR(box.Size().y, c.bounds.y, 1e-4f);
        EXPECT_NEAR(box.Size().z, c.bounds.z, 1e-4f);
        EXPECT_NEAR(glm::length(box.Center()), 0.f, 1e-4f);
        // A zero volume marks an open shape, for which the signed sum means nothing and the area
        // is compared instead.
        if (c.volume > 0)
            EXPECT_NEAR(SignedVolume(m), c.volume, c.volume * c.tolerance);
        else
            EXPECT_NEAR(Area(m), c.area, c.area * c.tolerance);
    }
}

TEST(Primitives, VertexAndIndexCounts) {
    const MeshData box = Primitives::Box(Vec3(1.f));
    // Corners are not shared between faces, as each face needs its own normal: 6 * 4 = 24
    // vertices, and 6 * 2 * 3 = 36 indices.
    EXPECT_EQ(box.vertices.size(), 24u);
    EXPECT_EQ(box.indices.size(), 36u);
    // A lathed sphere: (segments + 1) x (rings + 1) vertices; each pole row loses one triangle
    // per segment.
    const MeshData sphere = Primitives::Sphere(0.5f, 12, 8);
    EXPECT_EQ(sphere.vertices.size(), 13u * 9u);
    // That is 192 - 24 = 168 triangles.
    EXPECT_EQ(sphere.TriangleCount(), 2u * 12u * 8u - 2u * 12u);
    const MeshData plane = Primitives::Plane({1.f, 1.f}, 3);
    // Three subdivisions give 4 x 4 vertices and 3 * 3 * 2 = 18 triangles.
    EXPECT_EQ(plane.vertices.size(), 16u);
    EXPECT_EQ(plane.TriangleCount(), 18u);
}

TEST(Primitives, PlaneFacesUpAndItsTextureReadsAlongForward) {
    const MeshData m = Primitives::Plane({2.f, 2.f}, 1);
    for (const Vertex& v : m.vertices) {
        EXPECT_EQ(v.normal, Vec3(0.f, 1.f, 0.f));
        // u grows with +x, v with +z.
        EXPECT_NEAR(v.uv.x, v.position.x / 2.f + 0.5f, 1e-6f);
        EXPECT_NEAR(v.uv.y, v.position.z / 2.f + 0.5f, 1e-6f);
    }
}

TEST(Primitives, AppendUnderAMirrorKeepsTrianglesFacingOut) {
    const MeshData cube = Primitives::Box(Vec3(1.f));
    MeshData combined;
    combined.Append(cube, glm::translate(Mat4(1.f), Vec3(3.f, 0.f, 0.f)));
    // The negative factor mirrors the cube and doubles its volume. Had Append kept the index
    // order, this part would count as -2 and the sum would be -1 instead of 3.
    combined.Append(cube, glm::scale(Mat4(1.f), Vec3(-2.f, 1.f, 1.f)));
    EXPECT_NEAR(SignedVolume(combined), 1.0 + 2.0, 1e-4);
    // Uneven scaling changes the length of transformed normals, so they must be normalised again.
    for (const Vertex& v : combined.vertices) EXPECT_NEAR(glm::length(v.normal), 1.f, 1e-5f);
}

TEST(Primitives, TypeNamesRoundTripAndUnknownNamesAreRejected) {
    for (PrimitiveType t :
         {PrimitiveType::Box, PrimitiveType::RoundedBox, PrimitiveType::Sphere, PrimitiveType::Cylinder,
          PrimitiveType::Cone, PrimitiveType::Capsule, PrimitiveType::Torus, PrimitiveType::Plane})
        EXPECT_EQ(Primitives::ParseType(Primitives::TypeName(t)), t);
    // Names are matched without regard to case.
    EXPECT_EQ(Primitives::ParseType("ROUNDEDBOX"), PrimitiveType::RoundedBox);
    EXPECT_FALSE(Primitives::ParseType("teapot").has_value());
}

}  // namespace
}  // namespace pl
