/*
 * Reads the framebuffer back as a top-down opaque image, which can also be written as PNG.
 */
#include "render/Screenshot.h"

#include <epoxy/gl.h>

namespace pl {

Image Screenshot::Capture(int width, int height) {
    Image img(width, height);
    if (img.empty()) return img;
    // Rows are packed without padding, to match the image buffer.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, img.data());
    // GL's first row is the bottom one.
    img.FlipRows();
    // Overwrites whatever alpha blending left in the framebuffer.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) img.At(x, y)[3] = 255;
    return img;
}

bool Screenshot::Save(const std::filesystem::path& path, int width, int height, std::string* error) {
    return Capture(width, height).SavePng(path, error);
}

}  // namespace pl
