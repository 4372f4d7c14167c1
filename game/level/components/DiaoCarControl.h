#pragma once
// The crane: an arm that turns about its local up axis and telescopes in three sections along
// their local z axes. Extending drives the first section that may still extend, retracting
// the first that may still retract; a section stops once it has passed its limit.
#include <array>

#include "base/MathUtil.h"
#include "base/Object.h"
#include "core/Singleton.h"
#include "scene/Transform.h"

namespace plumbline {

class DiaoCarControl : public Singleton<DiaoCarControl> {
    PL_COMPONENT(DiaoCarControl)
public:
    static constexpr int kSectionCount = 3;

    pl::Ref<pl::Transform> rotateTrans;
    pl::Ref<pl::Transform> trans_stage_1, trans_stage_2, trans_stage_3;
    float rotateSpeed = 5.f;
    float changeLengthSpeed = 2.f;
    float maxLengthChangeValue = 3.f;
    float minLengthChangeValue_new = 0.f;
    std::array<float, kSectionCount> oriZ{}, minZ{}, maxZ{};
    std::array<bool, kSectionCount> isCanChangeLong{true, true, true};
    std::array<bool, kSectionCount> isCanChangeShort{true, true, true};
    pl::Vec3 rotate_ori{0.f};

    void Describe(pl::Reflect& r) override;
    void Start() override;

    // One frame of lever input, each rate in [-1, 1]: turns by `rotatePara`, extends
    // (`lengthPara` > 0) or retracts (<= 0).
    void RotateAndChangeLength(float rotatePara, float lengthPara);

    pl::Transform* Section(int i) const;

private:
    void ChangeLength(float lengthPara, float dt);
};

}  // namespace plumbline
