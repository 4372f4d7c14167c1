#pragma once
// On a target point: the mark a player aims at. It is built from a mark template as the child
// "Mark", turned to face the main camera, drawn over the scene (its parts are overlays, so the
// load's own surfaces never hide it) and never smaller than `minPixels` across. Right targets wear
// the ring mark and wrong ones the cross, so colour is never the only cue; which is which comes
// from the level controller's wrong-target lists unless `shape` says it. The mark's parts named
// "Fill" take the target's pulsing colour (SuckerPos), which for a wrong target is `wrongColor`
// instead of red; the other parts keep theirs: a dark rim and a light halo, so the mark stands
// out on light and dark ground alike.
//
// Scene data fields: shape (Auto, Right, Wrong), radius (world units at least), minPixels, faceCamera (0 keeps the
// point's own orientation, 1 turns the mark fully to the camera), wrongColor (a wrong target's
// colour while not hovered), rightMark, wrongMark (templates).
#include <vector>

#include "base/MathUtil.h"
#include "base/Object.h"
#include "render/Material.h"
#include "scene/Component.h"
#include "scene/Enum.h"
#include "scene/Resources.h"
#include "scene/Transform.h"

namespace plumbline {

PL_ENUM(TargetShape, Auto = 0, Right = 1, Wrong = 2)

class TargetMark : public pl::Component {
    PL_COMPONENT(TargetMark)
public:
    static constexpr float kDefaultRadius = 0.3f;
    static constexpr float kDefaultMinPixels = 48.f;
    static constexpr float kDefaultFaceCamera = 1.f;
    static constexpr const char* kMarkName = "Mark";
    static constexpr const char* kFillPart = "Fill";

    TargetShape shape = TargetShape::Auto;
    float radius = kDefaultRadius;
    float minPixels = kDefaultMinPixels;
    float faceCamera = kDefaultFaceCamera;
    pl::Color wrongColor{0.42f, 0.45f, 0.52f, 1.f};
    pl::TemplateRef rightMark{"Level/TargetMarkRight"};
    pl::TemplateRef wrongMark{"Level/TargetMarkWrong"};

    void Describe(pl::Reflect& r) override;
    void Start() override;
    void LateUpdate() override;

    // The materials of the mark's "Fill" parts, which SuckerPos pulses and tints (the mark is
    // built on first use).
    std::vector<pl::Material*> TintMaterials();
    // Whether this point is drawn as a wrong target.
    bool IsWrong();
    // The mark object (built on first use); null when its template is missing.
    pl::Transform* Mark();

private:
    void Build();
    void Place();

    bool built_ = false;
    pl::Ref<pl::Transform> mark_;
};

}  // namespace plumbline
