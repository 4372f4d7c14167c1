#pragma once
// Reads back what was drawn and saves it as PNG. Needs a current GL context.
#include <filesystem>
#include <string>

#include "render/Image.h"

namespace pl {

class Screenshot {
public:
    // The framebuffer bound for reading (the default one's back buffer unless changed), rows
    // top first, alpha forced opaque.
    static Image Capture(int width, int height);
    // Capture + PNG; false with the path and reason in `error` on failure.
    static bool Save(const std::filesystem::path& path, int width, int height, std::string* error = nullptr);
};

}  // namespace pl
