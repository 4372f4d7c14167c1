/*
 * Checks how transforms combine along a parent chain: world pose from local pose, reparenting with
 * or without keeping the world pose, child order, path lookup and the refusal of cycles. Each test
 * builds its own World and creates its objects through it, so no object carries over from one test
 * to the next.
 */
#include <gtest/gtest.h>

#include "TestComponents.h"

namespace pl::test {
namespace {

void ExpectNear(const Vec3& a, const Vec3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Transform, WorldPoseComposesParentTranslationRotationAndScale) {
    World w;
    GameObject* p = w.CreateObject("p");
    GameObject* c = w.CreateObject("c", &p->transform());
    p->transform().SetLocalPosition({10, 0, 0});
    p->transform().SetLocalEulerAngles({0, 90, 0});
    p->transform().SetLocalScale({2, 2, 2});
    c->transform().SetLocalPosition({1, 0, 0});
    // Yaw 90 degrees turns +X into -Z; scale 2 doubles the offset.
    ExpectNear(c->transform().position(), {10, 0, -2});
    // A world position is turned back through the parent: the offset from it, (-10, 5, 0), loses
    // the yaw and becomes (0, 5, -10), then the scale halves it to the local value checked below.
    c->transform().SetPosition({0, 5, 0});
    ExpectNear(c->transform().position(), {0, 5, 0});
    ExpectNear(c->transform().localPosition(), {0, 2.5f, -5.f}, 1e-3f);
}

TEST(Transform, SetParentKeepsWorldPoseOrLocalPose) {
    World w;
    GameObject* a = w.CreateObject("a");
    GameObject* b = w.CreateObject("b");
    a->transform().SetLocalPosition({3, 0, 0});
    b->transform().SetLocalPosition({1, 1, 1});
    b->transform().SetParent(&a->transform(), true);
    ExpectNear(b->transform().position(), {1, 1, 1});
    ExpectNear(b->transform().localPosition(), {-2, 1, 1});
    // With false the local pose survives instead: (-2, 1, 1) stays as it is and, with no parent
    // left, reads as the world position. b is a root again, hence two roots.
    b->transform().SetParent(nullptr, false);
    ExpectNear(b->transform().position(), {-2, 1, 1});
    EXPECT_EQ(w.roots().size(), 2u);
}

TEST(Transform, ChildrenOrderAndFindByPath) {
    World w;
    GameObject* root = w.CreateObject("root");
    GameObject* x = w.CreateObject("x", &root->transform());
    GameObject* y = w.CreateObject("y", &root->transform());
    GameObject* z = w.CreateObject("z", &y->transform());
    EXPECT_EQ(root->transform().GetChild(0), &x->transform());
    EXPECT_EQ(root->transform().GetChild(1), &y->transform());
    EXPECT_EQ(root->transform().GetChild(2), nullptr);
    EXPECT_EQ(root->transform().Find("y/z"), &z->transform());
    // A path given to the world starts at a root, while one given to a transform starts below it.
    // A bare name also finds a nested object.
    EXPECT_EQ(w.Find("root/y/z"), z);
    EXPECT_EQ(w.Find("z"), z);
    y->transform().SetSiblingIndex(0);
    EXPECT_EQ(root->transform().GetChild(0), &y->transform());
    y->SetActive(false);
    EXPECT_EQ(w.Find("z"), nullptr) << "find sees only active objects";
    EXPECT_FALSE(z->activeInHierarchy());
    EXPECT_TRUE(z->activeSelf());
}

TEST(Transform, ParentingUnderItsOwnChildIsRefused) {
    World w;
    GameObject* a = w.CreateObject("a");
    GameObject* b = w.CreateObject("b", &a->transform());
    a->transform().SetParent(&b->transform());
    EXPECT_EQ(a->transform().parent(), nullptr);
    EXPECT_EQ(b->transform().parent(), &a->transform());
}

}  // namespace
}  // namespace pl::test
