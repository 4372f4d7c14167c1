// The controller's arithmetic, against answers worked out by hand.
#include <gtest/gtest.h>

#include "level/GameManager.h"

namespace plumbline {
namespace {

TEST(PutDownProgress, MeanHorizontalDistanceIgnoresHeight) {
    struct Case { pl::Vec3 load, target; float d; };
    const Case cases[] = {
        {{3, 0, 1}, {0, 0, 0}, 2.f},     // (3 + 1) / 2
        {{-2, 7, 2}, {2, -5, 2}, 2.f},   // height plays no part
        {{1, 0, -1}, {-1, 0, 1}, 2.f},   // absolute values on both axes
        {{5, 5, 5}, {5, 0, 5}, 0.f},
    };
    for (const Case& c : cases) EXPECT_FLOAT_EQ(GameManager::PutDownDistance(c.load, c.target), c.d);
}

TEST(PutDownProgress, RisesToOneAtTheToleranceAndBeyondInside) {
    // Start 5 away with tolerance 1: initial offset 4.
    struct Case { float d; float p; };
    const Case cases[] = {{5, 0.f}, {3, 0.5f}, {1, 1.f}, {0, 1.25f}, {7, -0.5f}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(GameManager::PutDownProgress(c.d, 1.f, 4.f), c.p) << "d=" << c.d;
}

TEST(Tilt, FoldsAnglesAboveHalfATurnAndAveragesXAndZ) {
    struct Case { pl::Vec3 euler; float tilt; };
    const Case cases[] = {
        {{20, 0, 0}, 10.f},
        {{340, 90, 0}, 10.f},     // 360 - 340; y plays no part
        {{350, 0, 10}, 10.f},
        {{-10, 0, -30}, 20.f},    // negative read-backs count as their 0..360 form
        {{180, 0, 180}, 180.f},
    };
    for (const Case& c : cases) EXPECT_FLOAT_EQ(GameManager::TiltOf(c.euler), c.tilt);
}

}  // namespace
}  // namespace plumbline
