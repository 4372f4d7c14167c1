#pragma once
// Swaps the look of up to three renderers each time it is enabled. The material to put on is the
// material of the `material` renderer (a swatch object in the scene), shared, not copied.
#include "base/Object.h"
#include "scene/Component.h"

namespace pl { class MeshRenderer; }

namespace plumbline {

class ChangeColor : public pl::Component {
    PL_COMPONENT(ChangeColor)
public:
    pl::Ref<pl::MeshRenderer> mesh_1, mesh_2, mesh_3;
    pl::Ref<pl::MeshRenderer> material;

    void Describe(pl::Reflect& r) override;
    void OnEnable() override;
};

}  // namespace plumbline
