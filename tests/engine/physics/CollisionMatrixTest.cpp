/*
 * Checks the layer table that decides which pairs collide: its defaults, symmetric edits, lookup
 * by name and handling of bad indices. Each test builds its own matrix, so edits don't carry over.
 */
#include "physics/CollisionMatrix.h"

#include <gtest/gtest.h>

namespace pl {
namespace {

TEST(CollisionMatrix, EveryPairCollidesUntilToldOtherwise) {
    CollisionMatrix m;
    EXPECT_EQ(m.LayerName(0), "Default");
    for (int a = 0; a < kLayerCount; ++a)
        for (int b = 0; b < kLayerCount; ++b) ASSERT_TRUE(m.ShouldCollide(a, b)) << a << "," << b;
}

TEST(CollisionMatrix, SetCollideIsSymmetricAndTouchesOnlyThatPair) {
    CollisionMatrix m;
    m.SetCollide(3, 31, false);
    EXPECT_FALSE(m.ShouldCollide(3, 31));
    EXPECT_FALSE(m.ShouldCollide(31, 3));
    EXPECT_TRUE(m.ShouldCollide(3, 30));
    EXPECT_TRUE(m.ShouldCollide(31, 31));
    // Only bit 3 is cleared, giving 0xFFFFFFF7; bit 31 stays set because the layer still collides
    // with itself.
    EXPECT_EQ(m.CollideMask(31), ~(1u << 3));
    m.SetCollide(31, 3, true);
    EXPECT_TRUE(m.ShouldCollide(3, 31));
}

TEST(CollisionMatrix, NamesGiveIndicesAndMasks) {
    CollisionMatrix m;
    m.SetLayerName(8, "Sucker");
    m.SetLayerName(9, "SuckerPos");
    EXPECT_EQ(m.LayerIndex("Sucker"), 8);
    EXPECT_EQ(m.LayerIndex("Nope"), -1);
    EXPECT_EQ(m.LayerIndex(""), -1);  // unnamed layers are not found by an empty name
    // An unknown name adds no bit, so the result is 256 | 512 = 768.
    EXPECT_EQ(m.MaskOf({"Sucker", "SuckerPos", "Nope"}), (1u << 8) | (1u << 9));
}

TEST(CollisionMatrix, LayersOutsideRangeAreRejected) {
    CollisionMatrix m;
    EXPECT_THROW(m.SetCollide(0, 32, false), std::out_of_range);
    EXPECT_THROW(m.SetLayerName(-1, "x"), std::out_of_range);
    // Unlike the setters, a query outside the range answers false instead of throwing.
    EXPECT_FALSE(m.ShouldCollide(0, 40));
}

}  // namespace
}  // namespace pl
