/*
 * Connects a scene object to a mesh and a material for drawing. The mesh is either a custom one or
 * a cached primitive, chosen again at each call to mesh(), and the material may be shared until
 * material() asks for a private one. Enabled renderers are listed through raw pointers, which the
 * destructor also removes.
 */
#include "render/MeshRenderer.h"

#include "render/EnabledList.h"
#include "render/MeshCache.h"
#include "render/RenderFields.h"
#include "scene/GameObject.h"
#include "scene/Reflect.h"

namespace pl {

MeshRenderer::MeshRenderer() : material_(std::make_shared<Material>("MeshRenderer")) {}

MeshRenderer::~MeshRenderer() { EnabledList<MeshRenderer>::Remove(this); }

void MeshRenderer::Describe(Reflect& r) {
    r.Field("primitive", primitive.type);
    r.Field("size", primitive.size, FieldRange::AtLeast(0));
    r.Field("radius", primitive.radius, FieldRange::AtLeast(0));
    r.Field("height", primitive.height, FieldRange::AtLeast(0));
    r.Field("cornerRadius", primitive.cornerRadius);
    r.Field("tubeRadius", primitive.tubeRadius);
    r.Field("segments", primitive.segments);
    r.Field("rings", primitive.rings);
    r.Field("subdivisions", primitive.subdivisions);
    // Uses material_ directly, since going through material() could make a clone just by
    // describing the fields.
    Material& m = *material_;
    r.Field("color", m.color);
    r.Field("emissionColor", m.emission);
    r.Field("unlit", m.unlit);
    r.Field("blend", m.blend);
    r.Field("overlay", m.overlay);
    r.Field("outline", m.outlineWidth);
    r.Field("outlineColor", m.outlineColor);
    r.Field("texture", texture);
    r.Field("castShadows", castShadows);
    r.Field("receiveShadows", receiveShadows);
}

void MeshRenderer::Awake() {
    material_->set_name(gameObject().name());
    if (texture) material_->texture = texture.ptr;
}

void MeshRenderer::OnEnable() { EnabledList<MeshRenderer>::Add(this); }
void MeshRenderer::OnDisable() { EnabledList<MeshRenderer>::Remove(this); }

const std::vector<MeshRenderer*>& MeshRenderer::Enabled() { return EnabledList<MeshRenderer>::All(); }

Material* MeshRenderer::material() {
    // Cloning before handing out a mutable pointer keeps the caller's changes away from other
    // users of a shared material.
    if (!ownsMaterial_) {
        material_ = material_->Clone();
        ownsMaterial_ = true;
    }
    return material_.get();
}

std::vector<Material*> MeshRenderer::materials() { return {material()}; }

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> m) {
    // Ignoring null keeps material_ set, which Describe and material() count on when they
    // dereference it.
    if (!m) return;
    material_ = std::move(m);
    ownsMaterial_ = false;
}

const Mesh& MeshRenderer::mesh() {
    if (custom_) return *custom_;
    // The primitive can be edited in place, so it is compared with the description last built. A
    // rebuild may free the old mesh, so callers should not keep the returned reference across
    // edits.
    if (!primitiveMesh_ || !(builtFor_ == primitive)) {
        primitiveMesh_ = MeshCache::Get(primitive);
        builtFor_ = primitive;
    }
    return *primitiveMesh_;
}

// Passing null returns the renderer to its primitive mesh.
void MeshRenderer::SetMesh(std::shared_ptr<Mesh> custom) { custom_ = std::move(custom); }

Aabb MeshRenderer::worldBounds() { return mesh().bounds().Transformed(transform().localToWorldMatrix()); }

}  // namespace pl
