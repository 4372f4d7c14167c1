// The camera fit on a tiny scene, against answers worked out by hand: a camera at the origin
// looking along +z with a 60 degree field of view on the 540 x 960 screen, nothing covering it,
// so the free part is the whole screen less the margin (12 pixels) and a target mark's half
// width (24 pixels): 36 pixels on each side.
#include <gtest/gtest.h>

#include <cmath>

#include "SceneFixture.h"
#include "level/components/CameraFit.h"
#include "render/Camera.h"
#include "render/Screen.h"

namespace plumbline::test {
namespace {

std::string Scene(const char* points, const char* framed) {
    return std::string(R"(
objects:
  - name: Cam
    tag: MainCamera
    components:
      - Camera: {fieldOfView: 60}
      - CameraFit: {framed: )") + framed + R"(}
)" + points;
}

class CameraFitTest : public SceneFixture {
protected:
    float ScreenX(const char* path) { return pl::Camera::main()->WorldToScreenPoint(T(path)->position()).x; }
    pl::Camera* cam() { return pl::Camera::main(); }
};

TEST_F(CameraFitTest, APoseThatFramesEverythingIsDrawnAsPlaced) {
    LoadText(Scene("  - name: A\n    position: [1, 0, 10]\n", "[\"@A\"]"));
    EXPECT_FLOAT_EQ(cam()->fieldOfView, 60.f);
    EXPECT_EQ(cam()->lensShift, pl::Vec2(0.f));
}

TEST_F(CameraFitTest, OnePointOffScreenIsShiftedJustInsideWithoutWidening) {
    // At x 4, 10 ahead: 0.4 / (0.5625 * tan 30) = 1.232 device units, beyond the edge; the lens
    // shifts by 0.8667 - 1.232 so the point sits 36 pixels in from the right.
    LoadText(Scene("  - name: A\n    position: [4, 0, 10]\n", "[\"@A\"]"));
    EXPECT_FLOAT_EQ(cam()->fieldOfView, 60.f);
    EXPECT_NEAR(ScreenX("A"), 540.f - 36.f, 0.5f);
    EXPECT_FLOAT_EQ(cam()->lensShift.y, 0.f);
}

TEST_F(CameraFitTest, PointsTooFarApartWidenTheViewUntilBothFit) {
    // Both at 0.4 either side: tan(fov / 2) = 0.8 / (0.5625 * 2 * 0.8667) = 0.8205, 78.7 degrees.
    LoadText(Scene("  - name: A\n    position: [-4, 0, 10]\n  - name: B\n    position: [4, 0, 10]\n",
                   "[\"@A\", \"@B\"]"));
    EXPECT_NEAR(cam()->fieldOfView, 2.f * glm::degrees(std::atan(0.8205f)), 0.1f);
    EXPECT_NEAR(ScreenX("A"), 36.f, 0.5f);
    EXPECT_NEAR(ScreenX("B"), 540.f - 36.f, 0.5f);
}

TEST_F(CameraFitTest, ANarrowerWindowIsFittedAgainAtOnce) {
    // At 0.24 either side they fit 540 x 960 as placed (0.24 / (0.5625 * tan 30) = 0.739).
    LoadText(Scene("  - name: A\n    position: [-2.4, 0, 10]\n  - name: B\n    position: [2.4, 0, 10]\n",
                   "[\"@A\", \"@B\"]"));
    EXPECT_FLOAT_EQ(cam()->fieldOfView, 60.f);
    // At 540 x 1260 the view is narrower than it is tall: widened until 0.48 spans the free part,
    // which now keeps 12 * 1260 / 960 + 24 pixels clear on each side.
    pl::Screen::SetSize(540, 1260);
    Frame();
    const float pad = 12.f * 1260.f / 960.f + 24.f;
    const float t = 0.48f / (540.f / 1260.f * 2.f * (1.f - 2.f * pad / 540.f));
    EXPECT_NEAR(cam()->fieldOfView, 2.f * glm::degrees(std::atan(t)), 0.1f);
    EXPECT_NEAR(ScreenX("A"), pad, 0.5f);
    EXPECT_NEAR(ScreenX("B"), 540.f - pad, 0.5f);
    pl::Screen::SetSize(pl::Screen::kDefaultWidth, pl::Screen::kDefaultHeight);
}

}  // namespace
}  // namespace plumbline::test
