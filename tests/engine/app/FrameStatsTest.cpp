// The figures `--frame-stats` prints, worked out by hand from fed frame times.
#include "app/FrameStats.h"

#include <gtest/gtest.h>

#include <vector>

namespace pl {
namespace {

TEST(FrameStats, FiguresOfFedFrameTimes) {
    std::vector<double> oneToHundred;
    for (int i = 1; i <= 100; ++i) oneToHundred.push_back(i);
    struct Case {
        const char* what;
        std::vector<double> times;
        FrameSummary want;
    };
    const Case cases[] = {
        {"no frames", {}, {0, 0, 0, 0, 0}},
        {"one frame", {7}, {1, 7, 7, 7, 7}},
        // Unsorted, odd count: the middle one; the 99th percentile of few frames is the worst.
        {"odd count", {4, 1, 9}, {3, 14.0 / 3, 4, 9, 9}},
        {"even count", {2, 8, 4, 6}, {4, 5, 5, 8, 8}},
        // 99 % of 100 frames stay within the 99th; the single slowest is only the worst.
        {"a hundred", oneToHundred, {100, 50.5, 50.5, 99, 100}},
        // One hitch in 200 frames stays out of the 99th percentile but sets the worst.
        {"one hitch", [] {
             std::vector<double> t(199, 16);
             t.push_back(120);
             return t;
         }(),
         {200, (199 * 16 + 120) / 200.0, 16, 16, 120}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FrameStats stats;
        for (double t : c.times) stats.Add(t);
        const FrameSummary s = stats.Summarize();
        EXPECT_EQ(s.frames, c.want.frames);
        EXPECT_DOUBLE_EQ(s.meanMs, c.want.meanMs);
        EXPECT_DOUBLE_EQ(s.medianMs, c.want.medianMs);
        EXPECT_DOUBLE_EQ(s.p99Ms, c.want.p99Ms);
        EXPECT_DOUBLE_EQ(s.worstMs, c.want.worstMs);
    }
}

TEST(FrameStats, TheLineNamesEveryFigureInMilliseconds) {
    EXPECT_EQ(FrameStats::Format({600, 4.214, 4.1, 6.326, 12.5}),
              "frame-stats frames=600 mean=4.21ms median=4.10ms p99=6.33ms worst=12.50ms");
}

}  // namespace
}  // namespace pl
