#pragma once
// Places rectangles into a fixed-size area (skyline, bottom-left first). Used for glyph pages
// at run time and for UI atlases at build time.
#include <optional>
#include <vector>

namespace pl {

struct PackedPosition {
    int x = 0, y = 0;
};

class RectPacker {
public:
    // `padding` pixels are kept free right of and below every rectangle.
    RectPacker(int width, int height, int padding = 0);

    // Finds room for a w x h rectangle; nothing when it does not fit.
    std::optional<PackedPosition> Insert(int w, int h);
    void Reset();

    int width() const { return width_; }
    int height() const { return height_; }
    // Area of the inserted rectangles (padding included) over the whole area.
    float Occupancy() const;

private:
    struct Node {
        int x, y, width;
    };
    // Top of a w-wide rectangle placed on node i, or -1 if it does not fit there.
    int Fit(size_t i, int w, int h) const;

    int width_, height_, padding_;
    long long used_ = 0;
    std::vector<Node> skyline_;
};

}  // namespace pl
