/*
 * Collects UI vertices in one array and groups them into draw commands, one per run of consecutive
 * appends with the same source and texture.
 */
#include "ui/UiDrawList.h"

namespace pl {

void UiDrawList::Clear() {
    vertices_.clear();
    commands_.clear();
}

SpriteVertex* UiDrawList::Append(const Graphic* source, const Texture* texture, size_t count) {
    const auto first = static_cast<uint32_t>(vertices_.size());
    vertices_.resize(vertices_.size() + count);
    if (!commands_.empty() && commands_.back().source == source && commands_.back().texture == texture)
        commands_.back().vertexCount += static_cast<uint32_t>(count);
    else
        commands_.push_back({source, texture, first, static_cast<uint32_t>(count)});
    // Valid until the next Append or Clear, since a resize may reallocate.
    return vertices_.data() + first;
}

}  // namespace pl
