#pragma once
// One frame's view of the UI: every active root canvas of a world laid out for the screen,
// and the graphics they draw, in drawing order, with what the canvas groups above each one
// say. Hit tests walk it back to front. Pure CPU: no GL.
#include <vector>

#include "base/MathUtil.h"

namespace pl {

class Canvas;
class Graphic;
class Transform;
class UiDrawList;
class World;
struct Rect;

struct UiFrameEntry {
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;
    float alpha = 1.f;           // product of the canvas group alphas above
    bool blocksRaycasts = true;  // no canvas group above lets hits through
};

class UiFrame {
public:
    // Sizes every root canvas of `world` for the screen, lays out their trees and collects what
    // they draw. Inactive branches and disabled graphics are left out.
    void Build(World& world, int screenWidth, int screenHeight);

    const std::vector<UiFrameEntry>& graphics() const { return graphics_; }
    const std::vector<Canvas*>& canvases() const { return canvases_; }

    // The topmost raycast-target graphic under a screen point (pixels, origin bottom-left), or
    // nullptr.
    Graphic* Raycast(Vec2 screenPoint) const;
    // Appends every visible graphic's triangles in drawing order.
    void BuildDrawList(UiDrawList& out) const;

private:
    struct Group {
        float alpha;
        bool interactable;
        bool blocksRaycasts;
    };
    void Visit(Transform& t, const Rect& parentRect, Canvas* canvas, Group group);

    std::vector<UiFrameEntry> graphics_;
    std::vector<Canvas*> canvases_;
};

}  // namespace pl
