// Which casters the shadow pass draws: a flat caster with every receiver on the light's side of
// it (the ground under everything) shadows nothing and is left out; one with a receiver behind it
// (a roof over a box) still is drawn, and its shadow shows on the box.
#include <gtest/gtest.h>

#include <epoxy/gl.h>

#include <memory>
#include <vector>

#include "GlWindow.h"
#include "render/Material.h"
#include "render/Mesh.h"
#include "render/Primitives.h"
#include "render/RenderCamera.h"
#include "render/Renderer.h"
#include "render/Screenshot.h"

namespace pl {
namespace {

constexpr int kW = 540, kH = 960;

class ShadowCasterTest : public testing::Test {
protected:
    void SetUp() override {
        std::string error;
        window_ = GlWindow::Create({}, &error);
        if (!window_) GTEST_SKIP() << "no GL 3.3 core context: " << error;
        renderer_ = Renderer::Create(DefaultRendererSettings(), &error);
        ASSERT_TRUE(renderer_) << error;
        DirectionalLight light;
        light.direction = glm::normalize(Vec3(0.f, -1.f, 0.2f));
        light.shadowStrength = 1.f;
        renderer_->SetLight(light);
        // Under the roof's height, so the roof (seen from below) is culled and the box top shows.
        camera_.position = {0.f, 2.f, -5.f};
        camera_.rotation = LookRotation(Vec3(0.f, 0.8f, 0.f) - camera_.position);
    }
    Mat4 At(const Vec3& p) const { return glm::translate(Mat4(1.f), p); }
    MeshDraw Draw(const MeshData& data, const Mat4& world) {
        meshes_.push_back(std::make_unique<Mesh>(data));
        auto m = std::make_shared<Material>("grey");
        m->color = {0.8f, 0.8f, 0.8f, 1.f};
        materials_.push_back(m);
        return MeshDraw{meshes_.back().get(), m.get(), world};
    }
    // Draws the list; the casters the shadow pass drew.
    int Render(const RenderList& list) {
        renderer_->Render(list, std::span<const RenderCamera>(&camera_, 1), kW, kH);
        glFinish();
        return renderer_->stats().shadowCasters;
    }

    std::unique_ptr<GlWindow> window_;
    std::unique_ptr<Renderer> renderer_;
    RenderCamera camera_;
    std::vector<std::unique_ptr<Mesh>> meshes_;
    std::vector<std::shared_ptr<Material>> materials_;
};

TEST_F(ShadowCasterTest, AFlatCasterIsDrawnOnlyWhereAReceiverLiesBehindIt) {
    const MeshDraw ground = Draw(Primitives::Plane({20.f, 20.f}, 1), Mat4(1.f));
    const MeshDraw box = Draw(Primitives::Box(Vec3(1.f)), At({0.f, 0.5f, 0.f}));
    // A box resting on the ground, its bottom a hair under it.
    const MeshDraw resting = Draw(Primitives::Box(Vec3(1.f)), At({2.f, 0.49f, 0.f}));
    const MeshDraw roof = Draw(Primitives::Plane({3.f, 3.f}, 1), At({0.f, 2.5f, 0.f}));
    // Sunk well into the ground: the ground's plane hides the part below it from the light.
    const MeshDraw sunk = Draw(Primitives::Box(Vec3(1.f)), At({-2.f, 0.f, 0.f}));

    struct Case {
        const char* what;
        std::vector<MeshDraw> draws;
        int drawn;
    };
    const Case cases[] = {
        {"ground under a box: the box alone", {ground, box}, 1},
        {"a box resting on the ground", {ground, resting}, 1},
        {"a roof over the box: roof and box", {ground, box, roof}, 2},
        {"a box sunk into the ground: ground and box", {ground, sunk}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RenderList list;
        for (const MeshDraw& d : c.draws) list.Add(d);
        EXPECT_EQ(Render(list), c.drawn);
    }
}

TEST_F(ShadowCasterTest, TheRoofStillShadowsTheBoxTop) {
    const MeshDraw ground = Draw(Primitives::Plane({20.f, 20.f}, 1), Mat4(1.f));
    const MeshDraw box = Draw(Primitives::Box(Vec3(1.f)), At({0.f, 0.5f, 0.f}));
    MeshDraw roof = Draw(Primitives::Plane({3.f, 3.f}, 1), At({0.f, 2.5f, 0.f}));
    roof.receiveShadows = false;
    auto boxTopLuma = [&](bool withRoof) {
        RenderList list;
        list.Add(ground);
        list.Add(box);
        if (withRoof) list.Add(roof);
        Render(list);
        const Vec2 p = Vec2(camera_.WorldToScreenPoint(Vec3(0.f, 1.f, 0.f), kW, kH));
        const Image frame = Screenshot::Capture(kW, kH);
        const Color c = frame.Pixel(static_cast<int>(p.x), static_cast<int>(p.y));
        return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
    };
    const float open = boxTopLuma(false), covered = boxTopLuma(true);
    EXPECT_LT(covered, 0.7f * open) << "covered " << covered << " open " << open;
}

}  // namespace
}  // namespace pl
