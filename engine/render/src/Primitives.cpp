/*
 * Builds triangle meshes for the basic shapes from a PrimitiveDesc. Round shapes describe an
 * outline that Lathe turns around the y axis, with Disc closing flat ends, while boxes and planes
 * are made of Grid patches. These helpers append to one MeshData and leave triangles to
 * AddTriangle, which drops collapsed ones, so poles and zero-width strips need no special case.
 * Outline direction and axis order decide the winding, so changing either can turn a surface
 * inside out.
 */
#include "render/Primitives.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

namespace pl {

namespace {

constexpr float kTwoPi = 6.28318530717958647692f;
constexpr float kHalfPi = 1.57079632679489661923f;
constexpr int kMinSegments = 3;
// Two rings give a sphere pole, equator and pole, the fewest that have any width.
constexpr int kMinRings = 2;

// A point of a shape's outline in the (radius, height) half plane, with its outward normal.
struct ProfilePoint {
    float r, y;
    // The normal need not have unit length, because Lathe normalizes it.
    float nr, ny;
    float v;
};

// Sweeps a profile (listed bottom to top) around the y axis. The seam column is doubled so the
// u coordinate can run 0..1.
void Lathe(MeshData& m, const std::vector<ProfilePoint>& profile, int segments) {
    const uint32_t base = static_cast<uint32_t>(m.vertices.size());
    const int cols = segments + 1;
    for (const ProfilePoint& p : profile) {
        for (int i = 0; i < cols; ++i) {
            const float u = static_cast<float>(i) / segments;
            const float s = u * kTwoPi;
            const float c = std::cos(s), sn = std::sin(s);
            // Angle runs from +x towards -z, which makes (i, j) quads wind outward.
            m.vertices.push_back(
                {{p.r * c, p.y, -p.r * sn}, glm::normalize(Vec3{p.nr * c, p.ny, -p.nr * sn}), {u, p.v}});
        }
    }
    for (size_t j = 0; j + 1 < profile.size(); ++j) {
        for (int i = 0; i < segments; ++i) {
            // Vertices lie row by row, one row per profile point. With 4 segments a row has 5
            // columns, so j = 1 and i = 2 give a = 7, b = 8, d = 12 and c = 13, counted from base.
            const uint32_t a = base + static_cast<uint32_t>(j * cols + i), b = a + 1;
            const uint32_t d = a + cols, c = d + 1;
            m.AddTriangle(a, b, c);
            m.AddTriangle(a, c, d);
        }
    }
}

// A flat disc at height y facing up (+y) or down.
void Disc(MeshData& m, float radius, float y, bool up, int segments) {
    // The rim gets its own vertices instead of reusing the side's, so the vertical normals keep a
    // hard edge.
    const uint32_t centre = static_cast<uint32_t>(m.vertices.size());
    const Vec3 n{0.f, up ? 1.f : -1.f, 0.f};
    m.vertices.push_back({{0.f, y, 0.f}, n, {0.5f, 0.5f}});
    for (int i = 0; i <= segments; ++i) {
        const float s = kTwoPi * i / segments;
        const float c = std::cos(s), sn = std::sin(s);
        // Flipping v on the lower disc keeps its texture from appearing mirrored when seen from
        // below.
        m.vertices.push_back({{radius * c, y, -radius * sn}, n, {0.5f + 0.5f * c, 0.5f + 0.5f * (up ? sn : -sn)}});
    }
    for (int i = 0; i < segments; ++i) {
        const uint32_t a = centre + 1 + i, b = a + 1;
        // The two discs are seen from opposite sides, so the rim order is reversed for the lower
        // one.
        if (up)
            m.AddTriangle(centre, a, b);
        else
            m.AddTriangle(centre, b, a);
    }
}

// A grid spanning origin + s*uAxis + t*vAxis for s, t in the given coordinate lists; quads wind
// outward along cross(uAxis, vAxis).
template <class MapFn>
void Grid(MeshData& m, const std::vector<float>& us, const std::vector<float>& vs, MapFn map) {
    // The caller's map places each vertex, and its positions must advance along the two axes as
    // described above or the faces turn inward.
    const uint32_t base = static_cast<uint32_t>(m.vertices.size());
    const int cols = static_cast<int>(us.size());
    for (size_t j = 0; j < vs.size(); ++j)
        for (size_t i = 0; i < us.size(); ++i) m.vertices.push_back(map(us[i], vs[j], i, j));
    for (int j = 0; j + 1 < static_cast<int>(vs.size()); ++j) {
        for (int i = 0; i + 1 < cols; ++i) {
            const uint32_t a = base + j * cols + i, b = a + 1, d = a + cols, c = d + 1;
            m.AddTriangle(a, b, c);
            m.AddTriangle(a, c, d);
        }
    }
}

// The six faces as (normal, u axis, v axis) with cross(u, v) = normal.
struct Face {
    Vec3 n, u, v;
};
// The four side faces all have v along +y, which keeps their textures upright.
constexpr Face kFaces[6] = {
    {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}}, {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}},
    {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}}, {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
};

// For an axis-aligned unit vector this picks the matching extent whatever the sign: (1, 2, 3)
// along (0, 0, -1) gives 3.
float Component(const Vec3& v, const Vec3& axis) { return std::fabs(glm::dot(v, axis)); }

std::string Lower(std::string_view s) {
    std::string out(s);
    // The unsigned char parameter matters because tolower is undefined for negative values other
    // than EOF.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

}  // namespace

PrimitiveDesc DefaultPrimitive(PrimitiveType type) {
    PrimitiveDesc d;
    d.type = type;
    if (type == PrimitiveType::Capsule) d.height = 2.f;
    if (type == PrimitiveType::Torus) {
        d.radius = 0.35f;
        d.segments = 32;
    }
    return d;
}

MeshData Primitives::Build(const PrimitiveDesc& d) {
    switch (d.type) {
        case PrimitiveType::Box:
            return Box(d.size);
        case PrimitiveType::RoundedBox:
            // Segments count a full circle, so a quarter goes to each rounded edge: 16 segments
            // give 4 steps over 90 degrees.
            return RoundedBox(d.size, d.cornerRadius, d.segments / 4, d.subdivisions);
        case PrimitiveType::Sphere:
            return Sphere(d.radius, d.segments, d.rings);
        case PrimitiveType::Cylinder:
            return Cylinder(d.radius, d.height, d.segments);
        case PrimitiveType::Cone:
            return Cone(d.radius, d.height, d.segments);
        case PrimitiveType::Capsule:
            return Capsule(d.radius, d.height, d.segments, d.rings);
        case PrimitiveType::Torus:
            return Torus(d.radius, d.tubeRadius, d.segments, d.rings);
        case PrimitiveType::Plane:
            return Plane({d.size.x, d.size.z}, d.subdivisions);
    }
    // Reached only for a value outside the enumeration; the empty mesh is then skipped when
    // drawing.
    return {};
}

MeshData Primitives::Box(const Vec3& size) {
    MeshData m;
    const Vec3 h = size * 0.5f;
    // Each face has four vertices of its own, so neighbours do not share normals and edges stay
    // sharp.
    for (const Face& f : kFaces) {
        const Vec3 centre = f.n * Component(h, f.n);
        const float hu = Component(h, f.u), hv = Component(h, f.v);
        Grid(m, {-1.f, 1.f}, {-1.f, 1.f}, [&](float s, float t, size_t, size_t) {
            return Vertex{centre + f.u * (s * hu) + f.v * (t * hv), f.n, {(s + 1.f) * 0.5f, (t + 1.f) * 0.5f}};
        });
    }
    return m;
}

MeshData Primitives::RoundedBox(const Vec3& size, float cornerRadius, int cornerSegments, int flatSubdivisions) {
    MeshData m;
    const Vec3 h = size * 0.5f;
    // The rounding cannot exceed the smallest half extent: size (2, 1, 4) with radius 0.8 is
    // limited to 0.5. Sizes must not be negative, since clamp needs ordered bounds.
    const float r = std::clamp(cornerRadius, 0.f, std::min({h.x, h.y, h.z}));
    // Each face carries half of every rounded edge (0..45 degrees); tan spacing makes the steps
    // equal in angle once the points are pushed onto the rounding.
    const int half = std::max(1, cornerSegments / 2 + (cornerSegments % 2));
    const int flats = std::max(1, flatSubdivisions);
    // Lists positions across a face in rising order: rounding, flat part, rounding. With extent 1,
    // r 0.25 and one step in each part the result is -1, -0.75, 0.75, 1.
    auto coords = [&](float extent) {
        std::vector<float> c;
        const float inner = extent - r;
        for (int k = half; k > 0; --k) c.push_back(-inner - r * std::tan(kHalfPi * 0.5f * k / half));
        for (int k = 0; k <= flats; ++k) c.push_back(-inner + 2.f * inner * k / flats);
        for (int k = 1; k <= half; ++k) c.push_back(inner + r * std::tan(kHalfPi * 0.5f * k / half));
        return c;
    };
    const Vec3 inner = h - Vec3(r);
    for (const Face& f : kFaces) {
        const float hu = Component(h, f.u), hv = Component(h, f.v);
        const Vec3 centre = f.n * Component(h, f.n);
        const std::vector<float> us = coords(hu), vs = coords(hv);
        Grid(m, us, vs, [&](float s, float t, size_t, size_t) {
            const Vec3 q = centre + f.u * s + f.v * t;
            // The core is the nearest point of the inner box. Over the flat part the offset runs
            // along the face normal and the point stays put. Near an edge it leans outward: with
            // half extents 1 and r 0.25, q = (1, 1, 0) has core (0.75, 0.75, 0) and moves to about
            // (0.927, 0.927, 0). The adjacent face reaches the same point and normal, so the seam
            // stays closed and smooth.
            const Vec3 core = glm::clamp(q, -inner, inner);
            const Vec3 d = q - core;
            const float len = glm::length(d);
            // With zero radius the core equals q and there is no direction to normalize, so the
            // face normal is used and the box has sharp edges.
            const Vec3 n = len > 0.f ? d / len : f.n;
            return Vertex{core + n * r, n, {(s / hu + 1.f) * 0.5f, (t / hv + 1.f) * 0.5f}};
        });
    }
    return m;
}

MeshData Primitives::Sphere(float radius, int segments, int rings) {
    segments = std::max(segments, kMinSegments);
    rings = std::max(rings, kMinRings);
    std::vector<ProfilePoint> profile;
    for (int j = 0; j <= rings; ++j) {
        // Runs from the bottom pole to the top one; 4 rings give -90, -45, 0, 45 and 90 degrees.
        const float t = -kHalfPi + kHalfPi * 2.f * j / rings;
        // The float cosine at a pole is tiny but not zero. An exact zero makes the pole vertices
        // coincide, so no sliver triangles remain there.
        const float c = j == 0 || j == rings ? 0.f : std::cos(t);
        profile.push_back({radius * c, radius * std::sin(t), c, std::sin(t), static_cast<float>(j) / rings});
    }
    MeshData m;
    Lathe(m, profile, segments);
    return m;
}

MeshData Primitives::Cylinder(float radius, float height, int segments) {
    segments = std::max(segments, kMinSegments);
    const float h = height * 0.5f;
    MeshData m;
    // Both points share a horizontal normal, so the side shades as round while the caps added
    // below stay flat.
    Lathe(m, {{radius, -h, 1.f, 0.f, 0.f}, {radius, h, 1.f, 0.f, 1.f}}, segments);
    Disc(m, radius, h, true, segments);
    Disc(m, radius, -h, false, segments);
    return m;
}

MeshData Primitives::Cone(float radius, float height, int segments) {
    segments = std::max(segments, kMinSegments);
    const float h = height * 0.5f;
    // Side normal: perpendicular to the slant, (height, radius) in the (r, y) plane.
    const float len = std::sqrt(height * height + radius * radius);
    // With radius 3 and height 4, len is 5 and the normal is (0.8, 0.6), at right angles to the
    // slant (-3, 4).
    const float nr = height / len, ny = radius / len;
    MeshData m;
    // The apex is one vertex per column, all at the same position, so each can carry the normal of
    // its own direction.
    Lathe(m, {{radius, -h, nr, ny, 0.f}, {0.f, h, nr, ny, 1.f}}, segments);
    Disc(m, radius, -h, false, segments);
    return m;
}

MeshData Primitives::Capsule(float radius, float height, int segments, int rings) {
    segments = std::max(segments, kMinSegments);
    const int capRings = std::max(1, rings / 2);
    // Height includes both caps, so this is half the straight part: height 2 and radius 0.5 give
    // 0.5. If the height is below twice the radius it becomes 0 and the result is a sphere of the
    // full radius.
    const float body = std::max(0.f, height * 0.5f - radius);
    const float total = 2.f * (body + radius);
    std::vector<ProfilePoint> profile;
    auto add = [&](float t, float centreY) {
        const float c = std::fabs(std::fabs(t) - kHalfPi) < 1e-6f ? 0.f : std::cos(t);
        const float y = centreY + radius * std::sin(t);
        // The v coordinate follows height rather than angle, from 0 at the bottom pole to 1 at the
        // top, so the texture is not stretched along the straight part.
        profile.push_back({radius * c, y, c, std::sin(t), (y + total * 0.5f) / total});
    };
    // Both caps list their equator, and the strip between those two points forms the straight
    // side. When body is 0 they coincide and the strip's triangles are dropped.
    for (int j = 0; j <= capRings; ++j) add(-kHalfPi + kHalfPi * j / capRings, -body);
    for (int j = 0; j <= capRings; ++j) add(kHalfPi * j / capRings, body);
    MeshData m;
    Lathe(m, profile, segments);
    return m;
}

MeshData Primitives::Torus(float radius, float tubeRadius, int segments, int rings) {
    segments = std::max(segments, kMinSegments);
    // Rings go around the tube here, so a closed cross-section needs at least three, not the two
    // that suffice for a sphere.
    rings = std::max(rings, kMinSegments);
    std::vector<ProfilePoint> profile;
    // Around the tube starting at its inner equator, going down first so the profile turns the
    // same way as the lathe expects (outward normals).
    for (int j = 0; j <= rings; ++j) {
        // The last point returns to the first position with v at 1, which closes the tube and
        // gives the texture its own seam.
        const float t = -kHalfPi * 2.f + kTwoPi * j / rings;
        const float c = std::cos(t), s = std::sin(t);
        profile.push_back({radius + tubeRadius * c, tubeRadius * s, c, s, static_cast<float>(j) / rings});
    }
    MeshData m;
    Lathe(m, profile, segments);
    return m;
}

MeshData Primitives::Plane(const Vec2& size, int subdivisions) {
    const int n = std::max(1, subdivisions);
    std::vector<float> cs;
    // Coordinates span -0.5 to 0.5 and are scaled later; n = 2 gives -0.5, 0 and 0.5.
    for (int k = 0; k <= n; ++k) cs.push_back(-0.5f + static_cast<float>(k) / n);
    MeshData m;
    // Grid axes +x and -z wind towards +y, the side the plane faces; the texture's v still runs
    // along +z so it reads upright from a camera looking forward.
    Grid(m, cs, cs, [&](float s, float t, size_t, size_t) {
        return Vertex{{s * size.x, 0.f, -t * size.y}, {0.f, 1.f, 0.f}, {s + 0.5f, 0.5f - t}};
    });
    return m;
}

// Ignores case by lowering both sides. A new type has to be added to this list as well as to
// TypeName before it can be parsed.
std::optional<PrimitiveType> Primitives::ParseType(std::string_view name) {
    const std::string n = Lower(name);
    for (PrimitiveType t :
         {PrimitiveType::Box, PrimitiveType::RoundedBox, PrimitiveType::Sphere, PrimitiveType::Cylinder,
          PrimitiveType::Cone, PrimitiveType::Capsule, PrimitiveType::Torus, PrimitiveType::Plane})
        if (n == Lower(TypeName(t))) return t;
    return std::nullopt;
}

const char* Primitives::TypeName(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Box:
            return "box";
        case PrimitiveType::RoundedBox:
            return "roundedBox";
        case PrimitiveType::Sphere:
            return "sphere";
        case PrimitiveType::Cylinder:
            return "cylinder";
        case PrimitiveType::Cone:
            return "cone";
        case PrimitiveType::Capsule:
            return "capsule";
        case PrimitiveType::Torus:
            return "torus";
        case PrimitiveType::Plane:
            return "plane";
    }
    return "?";
}

}  // namespace pl
