#pragma once
// Frame times of a run, summed up at its end (`--frame-stats`): how many frames, their mean and
// median, the 99th percentile (nearest rank: the time 99 % of frames stay within) and the worst.
#include <string>
#include <vector>

namespace pl {

struct FrameSummary {
    size_t frames = 0;
    double meanMs = 0, medianMs = 0, p99Ms = 0, worstMs = 0;
};

class FrameStats {
public:
    static constexpr size_t kPercentile = 99;  // of 100

    // Records one frame's time in milliseconds.
    void Add(double ms) { times_.push_back(ms); }
    size_t frames() const { return times_.size(); }
    // The figures of every frame recorded so far; all zero before the first.
    FrameSummary Summarize() const;
    // One line: "frame-stats frames=N mean=Xms median=Xms p99=Xms worst=Xms".
    static std::string Format(const FrameSummary& s);

private:
    std::vector<double> times_;
};

}  // namespace pl
