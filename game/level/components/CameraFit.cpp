#include "level/components/CameraFit.h"

#include <algorithm>
#include <cmath>

#include "core/UIManager.h"
#include "level/GameManager.h"
#include "level/components/OptionFloor.h"
#include "level/components/PlayerControl.h"
#include "level/components/TargetMark.h"
#include "render/Camera.h"
#include "render/MeshRenderer.h"
#include "render/Screen.h"
#include "scene/GameObject.h"
#include "scene/Reflect.h"
#include "scene/World.h"
#include "time/Time.h"
#include "ui/RectTransform.h"
#include "ui/Text.h"
#include "ui/UiImage.h"

namespace plumbline {

namespace {

constexpr float kVisibleAlpha = 0.05f;
// The console counts as up from the moment it has risen a little above its lowered place.
constexpr float kConsoleUpBelow = 0.1f;
// Another free rectangle is taken only when it lets the framed objects be drawn this much larger.
constexpr float kSwitchGain = 1.15f;
// Room the people take about a spot they walk to (the second stands a step beside the first):
// half its width and its height.
constexpr float kPersonHalfWidth = 1.f;
constexpr float kPersonHeight = 1.8f;

// Shown panel elements under `t`, hint hands aside (they move over the scene to show a gesture).
void CollectCovers(pl::Transform& t, float screenArea, const std::vector<std::string>& seeThrough,
                   std::vector<pl::Rect>& out) {
    pl::GameObject& go = t.gameObject();
    if (!go.activeInHierarchy() || go.GetComponentByName("DirectorControl")) return;
    if (std::find(seeThrough.begin(), seeThrough.end(), go.name()) != seeThrough.end()) return;
    bool shows = false;
    if (auto* img = go.GetComponent<pl::UiImage>(); img && img->enabled() && img->sprite && img->color.a > kVisibleAlpha)
        shows = true;
    if (auto* text = go.GetComponent<pl::Text>(); text && text->enabled() && !text->text.empty() && text->color.a > kVisibleAlpha)
        shows = true;
    if (shows)
        if (auto* rt = go.GetComponent<pl::RectTransform>()) {
            const pl::Rect r = rt->ScreenRect();
            if (r.width > 0.f && r.height > 0.f && r.width * r.height < CameraFit::kBackdropShare * screenArea) out.push_back(r);
        }
    for (pl::Transform* c : t.children()) CollectCovers(*c, screenArea, seeThrough, out);
}

pl::Aabb BoundsOf(pl::Transform& t) {
    pl::Aabb box;
    std::vector<pl::MeshRenderer*> renderers;
    t.gameObject().GetComponentsInChildren(renderers);
    for (pl::MeshRenderer* mr : renderers)
        if (mr->enabled()) box.Add(mr->worldBounds());
    if (box.Empty()) box.Add(t.position());
    return box;
}

bool Shown(const pl::Ref<pl::Transform>& t) { return t && t->gameObject().activeInHierarchy(); }

}  // namespace

void CameraFit::Describe(pl::Reflect& r) {
    r.Field("framed", framed);
    r.Field("margin", margin, pl::FieldRange::AtLeast(0));
    r.Field("smoothTime", smoothTime, pl::FieldRange::AtLeast(0));
    r.Field("maxHorizontalFieldOfView", maxHorizontalFieldOfView, pl::FieldRange{1, 179, true});
    r.Field("seeThrough", seeThrough);
}

void CameraFit::Start() {
    camera_.Reset(gameObject().GetComponent<pl::Camera>());
    if (camera_) baseFov_ = camera_->fieldOfView;
    std::vector<PlayerControl*> people;
    for (pl::GameObject* root : world().roots()) root->GetComponentsInChildren(people, true);
    for (PlayerControl* p : people) people_.emplace_back(&p->transform());
    Fit(true);
}

void CameraFit::LateUpdate() {
    const bool resized = pl::Screen::width() != screenW_ || pl::Screen::height() != screenH_;
    // While the finger holds a rope end the view keeps still, so the end stays where the finger
    // put it; while it works the crane the view moves only when something would leave it, so the
    // player judges the turn against a steady picture.
    GameManager* gm = GameManager::Instance();
    if (gm && gm->isNeedUpdateRopeLength && fitted_ && !resized) return;
    holdStill_ = gm && gm->isUpdateHandRotateOrLength;
    Fit(!fitted_ || resized);
}

std::vector<pl::Rect> CameraFit::Covers() {
    std::vector<pl::Rect> out;
    const float w = static_cast<float>(pl::Screen::width()), h = static_cast<float>(pl::Screen::height());
    if (UIManager* ui = UIManager::Instance())
        if (pl::GameObject* panel = ui->FindPanel(kPanelName)) CollectCovers(panel->transform(), w * h, seeThrough, out);
    if (OptionFloor* console = OptionFloor::Instance())
        if (pl::Transform* floor = console->Floor(); floor && floor->gameObject().activeInHierarchy() &&
                                                     floor->localPosition().y > -OptionFloor::kFloorInstantDrop + kConsoleUpBelow)
            if (pl::Camera* cam = console->OptionCamera(); cam && cam->enabled()) {
                const pl::PixelRect vp = cam->ToRenderCamera().PixelViewport(static_cast<int>(w), static_cast<int>(h));
                out.push_back({static_cast<float>(vp.x), static_cast<float>(vp.y), static_cast<float>(vp.width),
                               static_cast<float>(vp.height)});
            }
    return out;
}

std::vector<pl::Aabb> CameraFit::Framed() {
    std::vector<pl::Aabb> out;
    auto add = [&](const pl::Ref<pl::Transform>& t) {
        if (Shown(t)) out.push_back(BoundsOf(*t));
    };
    for (auto& t : framed) add(t);
    for (auto& p : people_) add(p);
    GameManager* gm = GameManager::Instance();
    if (!gm) return out;
    add(gm->carTransForm);
    const StateType state = gm->GameState();
    if (state == StateType::BeforeStart || state == StateType::Game)
        for (auto& end : gm->suckerTransList) add(end);
    // Targets as points: their marks keep their size on screen whatever the fit, which the
    // margin allows for.
    auto point = [&](const pl::Ref<pl::Transform>& t) {
        if (!Shown(t)) return;
        pl::Aabb box;
        box.Add(t->position());
        out.push_back(box);
    };
    if (state == StateType::Game)
        for (auto& t : gm->suckerPosTransList) point(t);
    point(gm->tarPos_1);
    point(gm->tarPos_2);
    if (gm->levelType == ToolType::GouZi && state == StateType::OptionFloor) point(gm->moveTarPosTrans);
    // The closing walk: where the people go, framed before they get there.
    if ((state == StateType::JustCompetePutDown || state == StateType::Success) && Shown(gm->finalPos_playerOut))
        for (pl::Transform* spot : gm->finalPos_playerOut->children()) {
            const pl::Vec3 p = spot->position();
            pl::Aabb box;
            box.Add(p - pl::Vec3(kPersonHalfWidth, 0.f, kPersonHalfWidth));
            box.Add(p + pl::Vec3(kPersonHalfWidth, kPersonHeight, kPersonHalfWidth));
            out.push_back(box);
        }
    return out;
}

void CameraFit::Fit(bool snap) {
    pl::Camera* cam = camera_.Get();
    if (!cam) return;
    fitted_ = true;
    if (snap) free_ = {};
    screenW_ = pl::Screen::width();
    screenH_ = pl::Screen::height();
    const pl::RenderCamera rc = cam->ToRenderCamera();
    const pl::PixelRect vp = rc.PixelViewport(screenW_, screenH_);
    if (vp.width <= 0 || vp.height <= 0) return;
    const float aspect = static_cast<float>(vp.width) / vp.height;

    // What is framed, in tangents of the angle off the camera's axis.
    const pl::Quat toCamera = glm::inverse(rc.rotation);
    float u0 = 1e9f, u1 = -1e9f, v0 = 1e9f, v1 = -1e9f;
    for (const pl::Aabb& box : Framed())
        for (int c = 0; c < 8; ++c) {
            const pl::Vec3 corner{c & 1 ? box.max.x : box.min.x, c & 2 ? box.max.y : box.min.y,
                                  c & 4 ? box.max.z : box.min.z};
            const pl::Vec3 q = toCamera * (corner - rc.position);
            if (q.z <= rc.nearClip) continue;
            u0 = std::min(u0, q.x / q.z), u1 = std::max(u1, q.x / q.z);
            v0 = std::min(v0, q.y / q.z), v1 = std::max(v1, q.y / q.z);
        }
    const float baseT = std::tan(glm::radians(baseFov_) * 0.5f);
    float wantT = baseT;
    pl::Vec2 wantShift{0.f};
    if (u0 <= u1) {
        const float pad = margin * static_cast<float>(screenH_) / kReferenceHeight + TargetMark::kDefaultMinPixels * 0.5f;
        free_ = ChooseFree(Covers(), u1 - u0, v1 - v0, aspect);
        // The free rectangle, kept clear by the margin, in the camera's device coordinates.
        const float fx0 = 2.f * (free_.x + pad - vp.x) / vp.width - 1.f;
        const float fx1 = 2.f * (free_.x + free_.width - pad - vp.x) / vp.width - 1.f;
        const float fy0 = 2.f * (free_.y + pad - vp.y) / vp.height - 1.f;
        const float fy1 = 2.f * (free_.y + free_.height - pad - vp.y) / vp.height - 1.f;
        if (fx1 > fx0 && fy1 > fy0 && holdStill_) {
            const float t = std::tan(glm::radians(cam->fieldOfView) * 0.5f);
            const pl::Vec2 sh = cam->lensShift;
            if (u0 / (aspect * t) + sh.x >= fx0 && u1 / (aspect * t) + sh.x <= fx1 && v0 / t + sh.y >= fy0 &&
                v1 / t + sh.y <= fy1)
                return;
        }
        if (fx1 > fx0 && fy1 > fy0) {
            const float maxT = std::tan(glm::radians(maxHorizontalFieldOfView) * 0.5f) / aspect;
            wantT = std::clamp(std::max({baseT, (u1 - u0) / (aspect * (fx1 - fx0)), (v1 - v0) / (fy1 - fy0)}), baseT,
                               std::max(baseT, maxT));
            // The smallest shift that brings both ends in; centred when they cannot both fit.
            auto shiftFor = [](float lo, float hi) { return lo <= hi ? std::clamp(0.f, lo, hi) : (lo + hi) * 0.5f; };
            wantShift.x = shiftFor(fx0 - u0 / (aspect * wantT), fx1 - u1 / (aspect * wantT));
            wantShift.y = shiftFor(fy0 - v0 / wantT, fy1 - v1 / wantT);
        }
    }

    float t = std::tan(glm::radians(cam->fieldOfView) * 0.5f);
    pl::Vec2 shift = cam->lensShift;
    if (snap || smoothTime <= 0.f) {
        t = wantT;
        shift = wantShift;
    } else {
        const float k = 1.f - std::exp(-pl::Time::deltaTime() / smoothTime);
        t += (wantT - t) * k;
        shift += (wantShift - shift) * k;
    }
    cam->fieldOfView = glm::degrees(2.f * std::atan(t));
    cam->lensShift = shift;
}

pl::Rect CameraFit::ChooseFree(const std::vector<pl::Rect>& covers, float spanU, float spanV, float aspect) const {
    const float w = static_cast<float>(screenW_), h = static_cast<float>(screenH_);
    std::vector<float> ys{0.f, h};
    for (const pl::Rect& c : covers) {
        ys.push_back(std::clamp(c.y, 0.f, h));
        ys.push_back(std::clamp(c.y + c.height, 0.f, h));
    }
    std::sort(ys.begin(), ys.end());
    ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
    // For each band between two cover edges, the widest stretch no cover reaches into; the
    // best is the one that lets the framed objects be drawn largest.
    pl::Rect best{0.f, 0.f, w, h};
    float bestScale = -1.f;
    std::vector<std::pair<float, float>> blocked;
    for (size_t a = 0; a < ys.size(); ++a)
        for (size_t b = a + 1; b < ys.size(); ++b) {
            const float y0 = ys[a], y1 = ys[b];
            blocked.clear();
            for (const pl::Rect& c : covers)
                if (c.y < y1 && y0 < c.y + c.height) blocked.push_back({c.x, c.x + c.width});
            std::sort(blocked.begin(), blocked.end());
            float x = 0.f, gap0 = 0.f, gap1 = 0.f;
            auto consider = [&](float end) {
                if (end - x > gap1 - gap0) gap0 = x, gap1 = end;
            };
            for (auto [bx0, bx1] : blocked) {
                consider(std::min(bx0, w));
                x = std::max(x, bx1);
            }
            consider(w);
            const pl::Rect r{gap0, y0, gap1 - gap0, y1 - y0};
            if (r.width <= 0.f || r.height <= 0.f) continue;
            // How large the framed objects could be drawn in it, as a share of the screen.
            const float scale = std::min(r.width / (w * std::max(spanU / aspect, 1e-4f)), r.height / (h * std::max(spanV, 1e-4f)));
            if (scale > bestScale * 1.0001f) bestScale = scale, best = r;
        }
    // Stay with the rectangle of the last fit while it is still free and nearly as good, so the
    // view does not swing between two that are about equal.
    const pl::Rect& last = free_;
    bool lastFree = last.width > 0.f && last.height > 0.f && last.x >= 0.f && last.y >= 0.f &&
                    last.x + last.width <= w && last.y + last.height <= h;
    for (const pl::Rect& c : covers)
        if (c.x < last.x + last.width && last.x < c.x + c.width && c.y < last.y + last.height && last.y < c.y + c.height)
            lastFree = false;
    if (lastFree) {
        const float lastScale = std::min(last.width / (w * std::max(spanU / aspect, 1e-4f)),
                                         last.height / (h * std::max(spanV, 1e-4f)));
        if (bestScale < lastScale * kSwitchGain) return last;
    }
    return best;
}

}  // namespace plumbline
