#pragma once
// What the UI draws in a frame: triangles in screen pixels (origin bottom-left, y up), grouped
// into commands of one texture each, in drawing order. Built without GL; the UI renderer hands
// it to the sprite batch.
#include <cstdint>
#include <span>
#include <vector>

#include "render/SpriteBatch.h"

namespace pl {

class Graphic;
class Texture;

struct UiDrawCommand {
    const Graphic* source = nullptr;
    const Texture* texture = nullptr;  // nullptr: plain colour
    uint32_t firstVertex = 0;
    uint32_t vertexCount = 0;
};

class UiDrawList {
public:
    void Clear();
    // Room for `count` more vertices (three per triangle) drawn with `texture` for `source`;
    // consecutive additions for the same source and texture share one command.
    SpriteVertex* Append(const Graphic* source, const Texture* texture, size_t count);

    const std::vector<SpriteVertex>& vertices() const { return vertices_; }
    const std::vector<UiDrawCommand>& commands() const { return commands_; }
    std::span<const SpriteVertex> VerticesOf(const UiDrawCommand& c) const {
        return {vertices_.data() + c.firstVertex, c.vertexCount};
    }
    bool empty() const { return commands_.empty(); }

private:
    std::vector<SpriteVertex> vertices_;
    std::vector<UiDrawCommand> commands_;
};

}  // namespace pl
