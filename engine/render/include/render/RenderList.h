#pragma once
// What to draw this frame: meshes, particle systems and text placed in the scene, each on a
// layer (0..31) that cameras select by their culling mask. Pointers must stay valid until the
// frame is rendered.
#include <memory>
#include <vector>

#include "base/MathUtil.h"

namespace pl {

class Font;
class Material;
class Mesh;
class ParticleEmitter;
class Texture;
struct TextLayoutResult;

struct MeshDraw {
    const Mesh* mesh = nullptr;
    const Material* material = nullptr;
    Mat4 world{1.f};
    int layer = 0;
    bool castShadows = true;
    bool receiveShadows = true;
};

struct ParticleDraw {
    const ParticleEmitter* emitter = nullptr;
    Mat4 world{1.f};                   // the emitter's pose (used for local-space particles)
    const Texture* texture = nullptr;  // null: the renderer's soft round dot
    int layer = 0;
};

// Text in the scene: the layout's box space (pixels, y down) is placed on the object's local xy
// plane, one pixel = `unitsPerPixel` units, reading along +x with +y up.
struct TextDraw {
    Font* font = nullptr;
    const TextLayoutResult* layout = nullptr;
    Mat4 world{1.f};
    float unitsPerPixel = 0.01f;
    Color color;
    int layer = 0;
};

class RenderList {
public:
    void Clear() {
        meshes.clear();
        particles.clear();
        texts.clear();
    }
    void Add(const MeshDraw& d) { meshes.push_back(d); }
    void Add(const ParticleDraw& d) { particles.push_back(d); }
    void Add(const TextDraw& d) { texts.push_back(d); }

    std::vector<MeshDraw> meshes;
    std::vector<ParticleDraw> particles;
    std::vector<TextDraw> texts;
};

}  // namespace pl
