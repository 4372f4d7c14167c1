/*
 * Checks that RectPacker keeps rectangles inside its area, apart by the padding, and placed as low
 * as possible. A random run tests the invariants against every rectangle placed so far, while
 * small hand-made layouts test exact positions, refusals and Reset.
 */
#include <gtest/gtest.h>

#include <random>

#include "render/RectPacker.h"

namespace pl {
namespace {

struct Placed {
    int x, y, w, h;
};

bool Overlap(const Placed& a, const Placed& b, int pad) {
    // True also when the gap between the two is smaller than pad, as each side is widened by it.
    // With pad 1, boxes ending and starting at the same x collide.
    return a.x < b.x + b.w + pad && b.x < a.x + a.w + pad && a.y < b.y + b.h + pad && b.y < a.y + a.h + pad;
}

TEST(RectPacker, RandomRectsStayInsideAndNeverOverlapOrTouchThePadding) {
    // A fixed seed, so a failing index i can be reproduced.
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> size(1, 40);
    RectPacker packer(256, 256, 1);
    std::vector<Placed> placed;
    for (int i = 0; i < 400; ++i) {
        const int w = size(rng), h = size(rng);
        auto pos = packer.Insert(w, h);
        // A refusal does not end the run, since a smaller rectangle may still fit.
        if (!pos) continue;
        const Placed p{pos->x, pos->y, w, h};
        ASSERT_GE(p.x, 0);
        ASSERT_GE(p.y, 0);
        ASSERT_LE(p.x + p.w, 256);
        ASSERT_LE(p.y + p.h, 256);
        for (const Placed& q : placed) ASSERT_FALSE(Overlap(p, q, 1)) << i;
        placed.push_back(p);
    }
    // The skyline keeps the area reasonably full before giving up.
    EXPECT_GT(packer.Occupancy(), 0.6f);
}

TEST(RectPacker, ExactFitsAndRefusals) {
    RectPacker packer(64, 32);
    EXPECT_TRUE(packer.Insert(32, 32));
    EXPECT_TRUE(packer.Insert(32, 32));
    EXPECT_FALSE(packer.Insert(1, 1));  // full
    EXPECT_FLOAT_EQ(packer.Occupancy(), 1.f);
    packer.Reset();
    EXPECT_FALSE(packer.Insert(65, 1));
    auto p = packer.Insert(64, 32);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->x, 0);
    EXPECT_EQ(p->y, 0);
}

TEST(RectPacker, FillsTheLowestGapFirst) {
    RectPacker packer(100, 100);
    ASSERT_TRUE(packer.Insert(60, 50));  // left, tall
    ASSERT_TRUE(packer.Insert(40, 20));  // right, short
    auto p = packer.Insert(40, 20);      // goes on the short one, not above the tall one
    ASSERT_TRUE(p);
    EXPECT_EQ(p->x, 60);
    EXPECT_EQ(p->y, 20);
}

}  // namespace
}  // namespace pl
