#pragma once
// Draws a mesh with a material on the object's layer. The mesh is a primitive shape described
// by the fields (shared with every renderer of the same shape), or one set from code (ropes).
// The material's values are this component's fields in data:
//
//   - MeshRenderer: {primitive: RoundedBox, size: [2, 0.4, 1], cornerRadius: 0.1,
//                    color: "#6b7a8fff", outline: 0, blend: Opaque}
//
// and game code changes them through material() by property name ("_Color", "_Outline").
//
// A model is an object template (Templates/<Name>.yaml) whose children are its named parts,
// each with its own position, rotation, scale and MeshRenderer, in order, so code reaches part
// N as transform().GetChild(N); parts may have parts of their own.
#include <memory>
#include <vector>

#include "render/Aabb.h"
#include "render/Material.h"
#include "render/Mesh.h"
#include "render/Primitives.h"
#include "render/Texture.h"
#include "scene/Component.h"
#include "scene/Resources.h"

namespace pl {

class MeshRenderer : public Component {
    PL_COMPONENT(MeshRenderer)
public:
    MeshRenderer();
    ~MeshRenderer() override;

    PrimitiveDesc primitive;  // shape, when no custom mesh is set
    Asset<Texture> texture;   // by name ("Textures/wood"), applied to the material on wake
    bool castShadows = true;
    bool receiveShadows = true;

    void Describe(Reflect& r) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // This renderer's own material. If it was sharing one (SetSharedMaterial), it first gets
    // a copy of it, so changes stay on this renderer.
    Material* material();
    // Every material of the mesh (one for primitives), each this renderer's own.
    std::vector<Material*> materials();
    // The material drawn with, possibly shared with other renderers.
    const std::shared_ptr<Material>& sharedMaterial() const { return material_; }
    void SetSharedMaterial(std::shared_ptr<Material> m);

    // The mesh drawn: the custom one if set, else the primitive's (rebuilt when the fields
    // change). Never null.
    const Mesh& mesh();
    // Draws this mesh instead of the primitive; null goes back to the primitive.
    void SetMesh(std::shared_ptr<Mesh> custom);
    Aabb worldBounds();

    // Enabled renderers on active objects, in the order they were enabled.
    static const std::vector<MeshRenderer*>& Enabled();

private:
    std::shared_ptr<Material> material_;
    bool ownsMaterial_ = true;
    std::shared_ptr<Mesh> custom_;
    std::shared_ptr<Mesh> primitiveMesh_;
    PrimitiveDesc builtFor_;
};

}  // namespace pl
