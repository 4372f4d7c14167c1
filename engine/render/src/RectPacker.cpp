/*
 * Packs rectangles into a fixed area by keeping a skyline: nodes ordered left to right that
 * together span the full width, each with the height used up beneath it. Insert asks Fit about
 * each node's left edge, takes the smallest y and then the smallest x, and raises the skyline
 * there. Gaps left under the skyline are not reused until Reset.
 */
#include "render/RectPacker.h"

#include <algorithm>
#include <climits>

namespace pl {

RectPacker::RectPacker(int width, int height, int padding) : width_(width), height_(height), padding_(padding) {
    Reset();
}

void RectPacker::Reset() {
    skyline_.assign(1, Node{0, 0, width_});
    used_ = 0;
}

float RectPacker::Occupancy() const {
    return width_ > 0 && height_ > 0 ? static_cast<float>(used_) / (static_cast<float>(width_) * height_) : 0.f;
}

// Returns the y at which the rectangle rests on the highest node it spans, or -1 if it leaves the
// area. With nodes {0, 20, 30} and {30, 5, 70}, a width of 50 at node 0 gives 20.
int RectPacker::Fit(size_t i, int w, int h) const {
    if (skyline_[i].x + w > width_) return -1;
    int y = skyline_[i].y;
    int left = w;
    for (size_t j = i; left > 0; ++j) {
        if (j >= skyline_.size()) return -1;
        y = std::max(y, skyline_[j].y);
        if (y + h > height_) return -1;
        left -= skyline_[j].width;
    }
    return y;
}

std::optional<PackedPosition> RectPacker::Insert(int w, int h) {
    if (w <= 0 || h <= 0) return PackedPosition{0, 0};
    // Padding is owned by the rectangle, except where it would run past the area's edge.
    const int pw = std::min(w + padding_, width_), ph = std::min(h + padding_, height_);
    // Uses the unpadded size, because the clamp above would let an oversized rectangle pass Fit.
    if (w > width_ || h > height_) return std::nullopt;
    int bestY = INT_MAX, bestX = INT_MAX;
    size_t best = skyline_.size();
    for (size_t i = 0; i < skyline_.size(); ++i) {
        const int y = Fit(i, pw, ph);
        if (y < 0) continue;
        if (y < bestY || (y == bestY && skyline_[i].x < bestX)) {
            bestY = y;
            bestX = skyline_[i].x;
            best = i;
        }
    }
    if (best == skyline_.size()) return std::nullopt;

    // Raise the skyline under the new rectangle and cut back the nodes it covers.
    Node top{bestX, bestY + ph, pw};
    skyline_.insert(skyline_.begin() + static_cast<long>(best), top);
    // A top of {0, 20, 50} over {0, 0, 30} and {30, 0, 70} erases the first and trims the second
    // to {50, 0, 50}.
    for (size_t i = best + 1; i < skyline_.size();) {
        Node& n = skyline_[i];
        const int covered = top.x + top.width - n.x;
        if (covered <= 0) break;
        if (covered >= n.width) {
            skyline_.erase(skyline_.begin() + static_cast<long>(i));
            continue;
        }
        n.x += covered;
        n.width -= covered;
        break;
    }
    // Merge neighbours at the same height.
    for (size_t i = 0; i + 1 < skyline_.size();) {
        if (skyline_[i].y == skyline_[i + 1].y) {
            skyline_[i].width += skyline_[i + 1].width;
            // The index stays put so that a longer run of equal heights collapses into one node.
            skyline_.erase(skyline_.begin() + static_cast<long>(i + 1));
        } else {
            ++i;
        }
    }
    used_ += static_cast<long long>(pw) * ph;
    return PackedPosition{bestX, bestY};
}

}  // namespace pl
