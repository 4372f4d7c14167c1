/*
 * Reduces a run's recorded frame times to mean, median, 99th percentile and worst, and prints such
 * a summary as one line.
 */
#include "app/FrameStats.h"

#include <algorithm>
#include <numeric>

#include <fmt/format.h>

namespace pl {

// Sorts a copy, so the recorded order survives; with no frames everything but the count keeps its
// default.
FrameSummary FrameStats::Summarize() const {
    FrameSummary s;
    s.frames = times_.size();
    if (times_.empty()) return s;
    std::vector<double> sorted = times_;
    std::sort(sorted.begin(), sorted.end());
    const size_t n = sorted.size();
    s.meanMs = std::accumulate(sorted.begin(), sorted.end(), 0.0) / static_cast<double>(n);
    s.medianMs = n % 2 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) * 0.5;
    // Nearest rank, in whole numbers so that 99 % of 100 frames is exactly the 99th.
    const size_t rank = (kPercentile * n + 99) / 100;
    // Ranks count from 1: 150 frames give (14850 + 99) / 100 = 149, so sorted[148].
    s.p99Ms = sorted[std::clamp<size_t>(rank, 1, n) - 1];
    s.worstMs = sorted.back();
    return s;
}

std::string FrameStats::Format(const FrameSummary& s) {
    return fmt::format("frame-stats frames={} mean={:.2f}ms median={:.2f}ms p99={:.2f}ms worst={:.2f}ms", s.frames,
                       s.meanMs, s.medianMs, s.p99Ms, s.worstMs);
}

}  // namespace pl
