#pragma once
// Tracks the life of the GL context that GPU resources were made in. Meshes and textures upload
// lazily and remember the generation they uploaded under; after MarkLost() they neither delete
// stale names nor draw with them, but upload again on next use. Whoever destroys or loses the GL
// context calls MarkLost() first.
#include <cstdint>

namespace pl {

class GpuContext {
public:
    // Current context generation; starts at 1.
    static uint32_t Generation();
    // The current context is about to go away (or went away): every GL name made so far is stale.
    static void MarkLost();

    // What has gone to the GPU so far: whole texture uploads (not a few changed rows), first
    // uploads of meshes (not geometry changed in place) and programs built.
    struct Counters {
        uint64_t textureUploads = 0;
        uint64_t meshUploads = 0;
        uint64_t programBuilds = 0;
    };
    static const Counters& counters();
    static Counters& MutableCounters();
};

}  // namespace pl
