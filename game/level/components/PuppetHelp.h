#pragma once
// Makes a person hang as a limp ragdoll from the start of the scene.
#include "base/Object.h"
#include "level/components/RagdollRig.h"
#include "scene/Component.h"

namespace plumbline {

class PuppetHelp : public pl::Component {
    PL_COMPONENT(PuppetHelp)
public:
    pl::Ref<RagdollRig> pu;

    void Describe(pl::Reflect& r) override;
    void Start() override;
};

}  // namespace plumbline
