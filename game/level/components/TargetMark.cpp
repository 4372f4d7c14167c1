/*
 * Builds a mark under a target point once, from one of two templates, and then refits it every
 * frame in LateUpdate to the main camera. Start, TintMaterials and Mark all go through Build, so
 * whichever comes first creates the mark and the others reuse it. The right or wrong decision is
 * taken in that first Build, so the level controller's lists must be filled by then.
 */
#include "level/components/TargetMark.h"

#include <algorithm>

#include "level/GameManager.h"
#include "level/components/SuckerPos.h"
#include "render/Camera.h"
#include "render/MeshRenderer.h"
#include "scene/GameObject.h"
#include "scene/Reflect.h"
#include "scene/World.h"

namespace plumbline {

namespace {

// The mark's parts lie in its xy plane and face -z; a point's own "up" side is its local +y.
const pl::Quat kFlatOnPoint = pl::EulerToQuat({90.f, 0.f, 0.f});

// Walks the whole branch depth first, so fill parts nested under other parts are found too. The
// pointers stay owned by their renderers.
void CollectFills(pl::Transform& t, std::vector<pl::Material*>& out) {
    if (t.gameObject().name() == TargetMark::kFillPart)
        if (auto* mr = t.gameObject().GetComponent<pl::MeshRenderer>())
            for (pl::Material* m : mr->materials()) out.push_back(m);
    for (pl::Transform* c : t.children()) CollectFills(*c, out);
}

}  // namespace

void TargetMark::Describe(pl::Reflect& r) {
    r.Field("shape", shape);
    r.Field("radius", radius, pl::FieldRange::Above(0));
    r.Field("minPixels", minPixels, pl::FieldRange{0, 1000, true});
    r.Field("faceCamera", faceCamera, pl::FieldRange{0, 1, true});
    r.Field("wrongColor", wrongColor);
    r.Field("rightMark", rightMark);
    r.Field("wrongMark", wrongMark);
}

void TargetMark::Start() {
    Build();
    Place();
}

void TargetMark::LateUpdate() { Place(); }

std::vector<pl::Material*> TargetMark::TintMaterials() {
    Build();
    std::vector<pl::Material*> out;
    if (pl::Transform* m = mark_.Get()) CollectFills(*m, out);
    return out;
}

// An explicit shape wins. With Auto, the point's index in `suckerPosTransList` is looked up in
// both wrong lists; without a controller, or when the point isn't listed, it counts as right.
bool TargetMark::IsWrong() {
    if (shape != TargetShape::Auto) return shape == TargetShape::Wrong;
    GameManager* gm = GameManager::Instance();
    if (!gm) return false;
    int index = -1;
    for (size_t i = 0; i < gm->suckerPosTransList.size(); ++i)
        if (gm->suckerPosTransList[i].Get() == &transform()) index = static_cast<int>(i);
    if (index < 0) return false;
    auto holds = [index](const std::vector<int>& list) {
        return std::find(list.begin(), list.end(), index) != list.end();
    };
    return holds(gm->wrong_index_list) || holds(gm->wrong_index_list_other);
}

pl::Transform* TargetMark::Mark() {
    Build();
    return mark_.Get();
}

void TargetMark::Build() {
    if (built_) return;
    // Set before the template is created, so a missing template is tried once and not again each
    // time a caller asks for the mark.
    built_ = true;
    const bool wrong = IsWrong();
    if (wrong)
        if (auto* tip = gameObject().GetComponent<SuckerPos>()) tip->color_no = wrongColor;
    const pl::TemplateRef& which = wrong ? wrongMark : rightMark;
    pl::GameObject* go = world().InstantiateTemplate(which.name, &transform());
    if (!go) return;
    go->SetName(kMarkName);
    mark_.Reset(&go->transform());
}

void TargetMark::Place() {
    pl::Transform* mark = mark_.Get();
    pl::Camera* camera = pl::Camera::main();
    if (!mark || !camera) return;
    const pl::Transform& cam = camera->transform();
    const pl::Vec3 at = transform().position();
    const pl::Quat own = transform().rotation() * kFlatOnPoint;
    mark->SetPositionAndRotation(at, glm::slerp(own, cam.rotation(), faceCamera));

    // Size on screen: pixels per world unit across the view at the mark.
    const pl::Vec3 a = camera->WorldToScreenPoint(at), b = camera->WorldToScreenPoint(at + cam.up());
    // Projects two points one world unit apart along the camera's up axis; their screen distance
    // gives the scale at this depth.
    const float pixelsPerUnit = glm::length(pl::Vec2(b) - pl::Vec2(a));
    float size = radius;
    // `size` is a half width, hence the 0.5. With radius 0.3 and 48 pixels, 40 pixels per unit
    // give 48 * 0.5 / 40 = 0.6, which wins; 100 per unit give 0.24, so 0.3 stays. The threshold
    // avoids dividing by almost zero.
    if (pixelsPerUnit > 1e-4f) size = std::max(radius, minPixels * 0.5f / pixelsPerUnit);
    const pl::Vec3 parentScale = mark->parent() ? mark->parent()->lossyScale() : pl::Vec3(1.f);
    // Dividing by the parent's scale keeps the world size: 0.6 under a parent scaled by 2 becomes
    // 0.3. An axis scaled to nearly zero is divided by 1 instead.
    auto safe = [](float s) { return std::fabs(s) > 1e-6f ? s : 1.f; };
    mark->SetLocalScale({size / safe(parentScale.x), size / safe(parentScale.y), size / safe(parentScale.z)});
}

}  // namespace plumbline
