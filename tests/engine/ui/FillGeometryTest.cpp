// Filled images at 0.3: what part of the rect each fill kind covers, in screen pixels.
#include <cmath>

#include "UiTestSupport.h"

namespace pl::test {
namespace {

// Builds the draw list for one filled image and measures the resulting triangles in screen pixels.
// The fixture places the image and sets the fill to 0.3; a test then picks a method and origin,
// calls Triangles to rebuild the list, and checks area, bounds or single corner points. Triangles
// has to be called again after each change to the image, since it returns a copy of the positions.
class FillGeometryTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // 200 x 100 centred on a 1080 x 1920 screen: (440, 910) to (640, 1010).
        image = MakeImage(MakeCanvas(), "Bar", {200, 100});
        image->type = ImageType::Filled;
        image->fillAmount = 0.3f;
    }
    std::vector<Vec2> Triangles() {
        std::vector<Vec2> out;
        for (const SpriteVertex& v : ui.BuildDrawList().vertices()) out.push_back(Vec2(v.position));
        return out;
    }
    // Half the cross product of two edges gives each triangle's area. The absolute value makes
    // winding irrelevant, but overlapping triangles would be counted twice.
    static float Area(const std::vector<Vec2>& t) {
        float a = 0.f;
        // Written as i + 2 < size because size() - 2 would wrap around for an empty list.
        for (size_t i = 0; i + 2 < t.size(); i += 3) {
            const Vec2 u = t[i + 1] - t[i], v = t[i + 2] - t[i];
            a += std::fabs(u.x * v.y - u.y * v.x) * 0.5f;
        }
        return a;
    }
    // Starts from an inverted box that the first point replaces; an empty list would return a
    // negative width and height.
    static Rect Bounds(const std::vector<Vec2>& t) {
        Vec2 lo(1e9f), hi(-1e9f);
        for (const Vec2& p : t) {
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
        }
        return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    }
    static bool HasVertexNear(const std::vector<Vec2>& t, Vec2 p) {
        for (const Vec2& q : t)
            if (glm::distance(p, q) < 0.05f) return true;
        return false;
    }
    UiImage* image = nullptr;
};

TEST_F(FillGeometryTest, LinearFillsCoverTheirShareFromTheOrigin) {
    struct Case {
        const char* name;
        FillMethod method;
        int origin;
        Rect expected;
    } cases[] = {
        {"horizontal from the left", FillMethod::Horizontal, 0, {440, 910, 60, 100}},
        {"horizontal from the right", FillMethod::Horizontal, 1, {580, 910, 60, 100}},
        {"vertical from the bottom", FillMethod::Vertical, 0, {440, 910, 200, 30}},
        {"vertical from the top", FillMethod::Vertical, 1, {440, 980, 200, 30}},
    };
    for (const Case& c : cases) {
        image->fillMethod = c.method;
        image->fillOrigin = c.origin;
        const auto t = Triangles();
        ExpectRect(Bounds(t), c.expected.x, c.expected.y, c.expected.width, c.expected.height, c.name, 1e-3f);
        // Bounds alone would accept a shape with gaps. An equal area shows that the whole box is
        // filled: 0.3 of 200 wide is 60, times 100 is 6000.
        EXPECT_NEAR(Area(t), c.expected.width * c.expected.height, 0.01f) << c.name;
    }
}

TEST_F(FillGeometryTest, RadialFillSweepsFromTheBottom) {
    image->fillMethod = FillMethod::Radial360;
    image->fillOrigin = 0;
    // 0.3 of a turn is 108 degrees: a quarter turn reaches the middle of a side, then 18 more
    // degrees climb tan(18) * 0.5 = 0.1625 of the height. The covered share of the rect is
    // 0.25 + 0.5 * 0.5 * 0.1625 = 0.29062 (the rect is treated as a stretched square).
    const float climb = 0.5f * std::tan(glm::radians(18.f));
    // Worked out on a unit square and scaled to the rect afterwards: 0.29062 * 200 * 100 is about
    // 5812 square pixels.
    const float share = 0.25f + 0.5f * 0.5f * climb;
    image->fillClockwise = true;
    auto t = Triangles();
    EXPECT_NEAR(Area(t), share * 200 * 100, 0.5f) << "clockwise";
    EXPECT_TRUE(HasVertexNear(t, {540, 910})) << "starts at the bottom centre";
    EXPECT_TRUE(HasVertexNear(t, {440, 910})) << "sweeps through the bottom-left corner";
    // The sweep ends at 0.5 + 0.1625 = 0.6625 of the height, which is y = 976.25.
    EXPECT_TRUE(HasVertexNear(t, {440, 910 + 100 * (0.5f + climb)})) << "ends on the left edge";
    EXPECT_TRUE(HasVertexNear(t, {540, 960})) << "fans from the centre";

    // The other direction mirrors the shape: the same area, but the end point moves from the left
    // edge to the right one at the same height.
    image->fillClockwise = false;
    t = Triangles();
    EXPECT_NEAR(Area(t), share * 200 * 100, 0.5f) << "counter-clockwise";
    EXPECT_TRUE(HasVertexNear(t, {640, 910 + 100 * (0.5f + climb)})) << "ends on the right edge";
}

TEST_F(FillGeometryTest, EmptyFullAndSimple) {
    image->fillMethod = FillMethod::Horizontal;
    image->fillAmount = 0.f;
    // Zero fill must produce no vertices at all, not triangles of zero area.
    EXPECT_TRUE(Triangles().empty()) << "nothing at 0";
    image->fillAmount = 1.5f;
    EXPECT_NEAR(Area(Triangles()), 200 * 100, 0.01f) << "clamped to the whole rect";
    image->type = ImageType::Simple;
    // If the fill still counted, the area would be 6000 instead of 20000.
    image->fillAmount = 0.3f;
    EXPECT_NEAR(Area(Triangles()), 200 * 100, 0.01f) << "a simple image ignores the fill";
}

}  // namespace
}  // namespace pl::test
