/*
 * Checks the triangles that SpriteFill::Build makes for partly filled images, from their geometry
 * alone. Build returns a flat vertex list, three to a triangle, which the tests measure by
 * bounding box, by signed area and by whether given points are covered. The area and the point
 * test both count on counter-clockwise triangles, so a clockwise one lowers the area and does not
 * count as covering the points inside it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "render/SpriteFill.h"

namespace pl {
namespace {

// Sum of the triangles' signed areas; all are counter-clockwise so the sum is the covered area.
float SignedArea(const std::vector<FillVertex>& v) {
    float a = 0.f;
    // Written as i + 2 < size() because size() - 2 is unsigned and would wrap round for an empty
    // list.
    for (size_t i = 0; i + 2 < v.size(); i += 3) {
        const Vec2 p = v[i].position, q = v[i + 1].position, r = v[i + 2].position;
        a += 0.5f * ((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y));
    }
    return a;
}

Vec2 Min(const std::vector<FillVertex>& v) {
    // The start value lies far outside the rects used here, so the first vertex replaces it; an
    // empty list returns it unchanged.
    Vec2 m(1e9f);
    for (const auto& x : v) m = glm::min(m, x.position);
    return m;
}
Vec2 Max(const std::vector<FillVertex>& v) {
    Vec2 m(-1e9f);
    for (const auto& x : v) m = glm::max(m, x.position);
    return m;
}

const Rect kRect{10.f, 20.f, 200.f, 50.f};  // non-square, off the origin

TEST(SpriteFill, LinearFillsCoverTheAmountFromTheirOrigin) {
    struct Case {
        FillMethod method;
        int origin;
        Vec2 min, max;
    };
    const float f = 0.3f;
    // With f = 0.3 the horizontal fills are 60 wide, x from 10 to 70 or 150 to 210, and the
    // vertical ones 15 high, y from 20 to 35 or 55 to 70. Each covers 3000 of the rect's 10000
    // units.
    const Case cases[] = {
        {FillMethod::Horizontal, 0, {10.f, 20.f}, {10.f + 200.f * f, 70.f}},
        {FillMethod::Horizontal, 1, {210.f - 200.f * f, 20.f}, {210.f, 70.f}},
        {FillMethod::Vertical, 0, {10.f, 20.f}, {210.f, 20.f + 50.f * f}},
        {FillMethod::Vertical, 1, {10.f, 70.f - 50.f * f}, {210.f, 70.f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "method " << static_cast<int>(c.method) << " origin " << c.origin);
        const auto v = SpriteFill::Build(kRect, {c.method, c.origin, f, true});
        ASSERT_EQ(v.size(), 6u);
        EXPECT_NEAR(Min(v).x, c.min.x, 1e-3f);
        EXPECT_NEAR(Min(v).y, c.min.y, 1e-3f);
        EXPECT_NEAR(Max(v).x, c.max.x, 1e-3f);
        EXPECT_NEAR(Max(v).y, c.max.y, 1e-3f);
        EXPECT_NEAR(SignedArea(v), 200.f * 50.f * f, 1e-2f);
        // Texture fractions follow the geometry, so the image is cut, not squeezed.
        for (const FillVertex& x : v) {
            EXPECT_NEAR(x.fraction.x, (x.position.x - kRect.x) / kRect.width, 1e-5f);
            EXPECT_NEAR(x.fraction.y, (x.position.y - kRect.y) / kRect.height, 1e-5f);
        }
    }
}

TEST(SpriteFill, AmountsOutsideZeroToOneAreClamped) {
    EXPECT_TRUE(SpriteFill::Build(kRect, {FillMethod::Horizontal, 0, 0.f, true}).empty());
    EXPECT_TRUE(SpriteFill::Build(kRect, {FillMethod::Radial360, 0, -0.5f, true}).empty());
    EXPECT_NEAR(SignedArea(SpriteFill::Build(kRect, {FillMethod::Vertical, 0, 1.7f, true})), 200.f * 50.f, 1e-2f);
}

TEST(SpriteFill, RadialQuartersCoverQuartersOfTheImage) {
    for (int origin = 0; origin < 4; ++origin) {
        for (bool cw : {true, false}) {
            for (float amount : {0.25f, 0.5f, 0.75f, 1.f}) {
                SCOPED_TRACE(testing::Message() << "origin " << origin << " cw " << cw << " amount " << amount);
                const auto v = SpriteFill::Build(kRect, {FillMethod::Radial360, origin, amount, cw});
                // A quarter turn from the middle of a side sweeps one 100 x 25 quadrant, 2500
                // units, whatever the origin and direction, so one formula serves all cases
                // although the rect is not square.
                EXPECT_NEAR(SignedArea(v), 200.f * 50.f * amount, 0.5f);
            }
        }
    }
}

TEST(SpriteFill, RadialSweepStartsAtItsOriginAndTurnsTheRightWay) {
    // From the top, a quarter clockwise covers the top-right quarter of the square.
    const Rect unit{0.f, 0.f, 2.f, 2.f};
    auto covered = [](const std::vector<FillVertex>& v, Vec2 p) {
        for (size_t i = 0; i + 2 < v.size(); i += 3) {
            const Vec2 a = v[i].position, b = v[i + 1].position, c = v[i + 2].position;
            auto side = [](Vec2 o, Vec2 q, Vec2 r) { return (q.x - o.x) * (r.y - o.y) - (r.x - o.x) * (q.y - o.y); };
            if (side(a, b, p) >= 0 && side(b, c, p) >= 0 && side(c, a, p) >= 0) return true;
        }
        return false;
    };
    // Origin 2 is the top, with y pointing up. Around the centre (1, 1) the clockwise quarter is x
    // and y from 1 to 2.
    const auto cw = SpriteFill::Build(unit, {FillMethod::Radial360, 2, 0.25f, true});
    EXPECT_TRUE(covered(cw, {1.5f, 1.5f}));
    EXPECT_FALSE(covered(cw, {0.5f, 1.5f}));
    EXPECT_FALSE(covered(cw, {1.5f, 0.5f}));
    const auto ccw = SpriteFill::Build(unit, {FillMethod::Radial360, 2, 0.25f, false});
    EXPECT_TRUE(covered(ccw, {0.5f, 1.5f}));
    EXPECT_FALSE(covered(ccw, {1.5f, 1.5f}));
    // An eighth from the right, counter-clockwise, ends on the top-right corner.
    const auto eighth = SpriteFill::Build(unit, {FillMethod::Radial360, 1, 0.125f, false});
    // The triangle (1, 1), (2, 1), (2, 2) has area 0.5. Of the two points below, (1.9, 1.5) lies
    // under its diagonal and (1.5, 1.9) above it.
    EXPECT_NEAR(SignedArea(eighth), 0.5f, 1e-4f);
    EXPECT_TRUE(covered(eighth, {1.9f, 1.5f}));
    EXPECT_FALSE(covered(eighth, {1.5f, 1.9f}));
}

}  // namespace
}  // namespace pl
