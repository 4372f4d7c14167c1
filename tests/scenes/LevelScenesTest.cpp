// Every level scene opens headless and shows the player what is needed to play it: the load,
// every rope end and every target point on screen through the main camera, over a ground.
#include <gtest/gtest.h>

#include <vector>

#include "SceneFixture.h"
#include "input/Input.h"
#include "render/Camera.h"
#include "render/Image.h"
#include "level/RopeLine.h"
#include "physics/PhysicsRope.h"
#include "render/MeshRenderer.h"
#include "scene/Layers.h"

namespace plumbline::test {
namespace {

struct LevelScene {
    const char* scene;
    const char* load;
    int ropeEnds;
    int targets;  // target points on the SuckerPos layer
};

const LevelScene kLevels[] = {
    {"Scene_1", "Car", 2, 4},
    {"Scene_2", "Crate", 2, 3},
    {"Scene_3", "Basket", 0, 2},
    {"Scene_4", "Clip", 0, 2},
    {"Scene_5", "Plane", 2, 3},
    {"Scene_6", "MagnetPlate", 0, 2},
    {"Scene_7", "Sofa", 2, 3},
};

class LevelScenesTest : public SceneFixture, public ::testing::WithParamInterface<LevelScene> {};

// Where the main camera draws the object's position, shown yet or not (targets show once the
// level starts).
bool OnScreen(pl::Transform* t) {
    auto p = PlayBot::PointOfWorld(t->position())();
    return p && p->x > 0 && p->y > 0 && p->x < pl::Input::screenWidth() && p->y < pl::Input::screenHeight();
}

void Collect(pl::Transform& t, int layer, std::vector<pl::Transform*>& out) {
    if (t.gameObject().layer() == layer) out.push_back(&t);
    for (pl::Transform* c : t.children()) Collect(*c, layer, out);
}

TEST_P(LevelScenesTest, OpensAndShowsTheLoadTheRopeEndsAndTheTargets) {
    const LevelScene& L = GetParam();
    Load(L.scene);
    ASSERT_NE(pl::Camera::main(), nullptr);
    ASSERT_NE(world().FindWithTag("Ground"), nullptr);

    pl::GameObject* load = world().FindWithTag("Car");
    ASSERT_NE(load, nullptr);
    EXPECT_EQ(load->name(), L.load);
    EXPECT_TRUE(OnScreen(&load->transform()));

    std::vector<pl::GameObject*> ends;
    world().FindAllWithTag("Sucker", ends);
    EXPECT_EQ(static_cast<int>(ends.size()), L.ropeEnds);
    for (pl::GameObject* e : ends) EXPECT_TRUE(OnScreen(&e->transform())) << e->name();

    std::vector<pl::Transform*> targets;
    for (pl::GameObject* root : world().roots()) Collect(root->transform(), pl::Layers::NameToLayer("SuckerPos"), targets);
    EXPECT_EQ(static_cast<int>(targets.size()), L.targets);
    for (pl::Transform* t : targets) EXPECT_TRUE(OnScreen(t)) << t->gameObject().name();
}

// Headless nothing is drawn, so no image is decoded: the atlases are opened by their headers only.
TEST_P(LevelScenesTest, HeadlessDecodesNoImage) {
    const int before = pl::Image::DecodeCount();
    Load(GetParam().scene);
    Frames(3);
    EXPECT_EQ(pl::Image::DecodeCount(), before);
}

// Each rope is drawn from its hanging point to the end it holds.
TEST_P(LevelScenesTest, EveryRopeIsDrawnBetweenItsEnds) {
    Load(GetParam().scene);
    Frames(3);
    int ropes = 0;
    for (pl::GameObject* root : world().roots()) {
        std::vector<pl::Transform*> all;
        Collect(root->transform(), root->layer(), all);  // the root's branch, same-layer parts
        for (pl::Transform* t : all) {
            auto* rope = t->gameObject().GetComponent<pl::PhysicsRope>();
            if (!rope) continue;
            ++ropes;
            ASSERT_NE(t->gameObject().GetComponent<RopeLine>(), nullptr) << t->gameObject().name();
            auto* mr = t->gameObject().GetComponent<pl::MeshRenderer>();
            ASSERT_NE(mr, nullptr);
            const pl::Aabb b = mr->worldBounds();
            const float slack = RopeLine::kDefaultThickness + 0.05f;
            for (pl::Vec3 p : {rope->hangingPoint()->position(), rope->end()->position()}) {
                EXPECT_GE(p.x, b.min.x - slack);
                EXPECT_LE(p.x, b.max.x + slack);
                EXPECT_GE(p.y, b.min.y - slack);
                EXPECT_LE(p.y, b.max.y + slack);
            }
        }
    }
    EXPECT_GT(ropes, 0);
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelScenesTest, ::testing::ValuesIn(kLevels),
                         [](const auto& info) { return std::string(info.param.scene); });

}  // namespace
}  // namespace plumbline::test
