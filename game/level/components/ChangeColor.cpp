/*
 * Each time the component is enabled, gives the renderers that are set the shared material of the
 * swatch renderer; without a swatch they keep their look.
 */
#include "level/components/ChangeColor.h"

#include "render/MeshRenderer.h"
#include "scene/Reflect.h"

namespace plumbline {

void ChangeColor::Describe(pl::Reflect& r) {
    r.Field("mesh_1", mesh_1);
    r.Field("mesh_2", mesh_2);
    r.Field("mesh_3", mesh_3);
    r.Field("material", material);
}

void ChangeColor::OnEnable() {
    if (!material) return;
    for (pl::MeshRenderer* m : {mesh_1.Get(), mesh_2.Get(), mesh_3.Get()})
        if (m) m->SetSharedMaterial(material->sharedMaterial());
}

}  // namespace plumbline
