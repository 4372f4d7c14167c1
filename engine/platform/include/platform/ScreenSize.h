#pragma once

namespace pl {

// A screen, window or drawable size in pixels.
struct ScreenSize {
    int width = 0;
    int height = 0;
    bool operator==(const ScreenSize&) const = default;
};

}  // namespace pl
