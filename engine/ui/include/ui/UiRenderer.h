#pragma once
// Draws a UI draw list with the sprite batch over whatever is on screen (after the 3D cameras).
// Needs a current GL context.
#include <memory>
#include <string>
#include <vector>

#include "render/ShaderSource.h"
#include "render/SpriteBatch.h"

namespace pl {

class UiDrawList;

class UiRenderer {
public:
    // nullptr with the reason in `error` when the sprite shader does not build.
    static std::unique_ptr<UiRenderer> Create(ShaderTarget target, std::string* error);

    // originX, originY: where the screen's bottom-left sits in the drawable (a pillarboxed view).
    void Draw(const UiDrawList& list, int screenWidth, int screenHeight, int originX = 0, int originY = 0);
    int lastDrawCalls() const { return drawCalls_; }

private:
    UiRenderer() = default;
    std::unique_ptr<SpriteBatch> batch_;
    std::vector<SpriteVertex> scratch_;
    int drawCalls_ = 0;
};

}  // namespace pl
