/*
 * Runs an option console: dresses it in the worn skin, raises and lowers the floor and button,
 * shows the right or wrong mark, and hands its camera to the touch input. A skin change goes from
 * the worn id through the skin table to a look number, which completes the template names whose
 * copies replace the visible meshes. Much of the model is reached by fixed child positions, so
 * reordering children in the scene breaks these lookups. The camera receiver is shared by all
 * consoles and has to be set before SetCamera can deliver anything.
 */
#include "level/components/OptionFloor.h"

#include "base/Log.h"
#include "core/GameData.h"
#include "core/ResourcesManager.h"
#include "meta/SkinDataManager.h"
#include "presentation/AudioManager.h"
#include "render/MeshRenderer.h"
#include "scene/GameObject.h"
#include "scene/Reflect.h"
#include "scene/World.h"
#include "services/GameBridge.h"
#include "tween/Tweens.h"

namespace plumbline {

namespace {

// A static inside the function is built on first use, so a receiver can be stored even while other
// static objects are still being initialised.
OptionFloor::CameraReceiver& Receiver() {
    static OptionFloor::CameraReceiver receiver;
    return receiver;
}

constexpr pl::Vec3 kUp{0.f, 1.f, 0.f};

// Switches off just this object's mesh; the object stays active, so a replacement model parented
// under it can still be seen.
void DisableRenderer(pl::Transform& t) {
    if (auto* mr = t.gameObject().GetComponent<pl::MeshRenderer>()) mr->SetEnabled(false);
}

void ResetLocal(pl::Transform& t) {
    t.SetLocalPosition(pl::Vec3(0.f));
    t.SetLocalScale(pl::Vec3(1.f));
    t.SetLocalRotation(pl::Quat(1.f, 0.f, 0.f, 0.f));
}

}  // namespace

// One receiver serves every console, and a later call replaces the earlier one. Passing an empty
// function returns SetCamera to merely logging a warning.
void OptionFloor::SetCameraReceiver(CameraReceiver receiver) { Receiver() = std::move(receiver); }

void OptionFloor::Describe(pl::Reflect& r) {
    r.Field("trans_wrong_right", trans_wrong_right);
    r.Field("optionSelectTransList", optionSelectTransList);
    r.Field("transParent_180", transParent_180);
    r.Field("transParent_360", transParent_360);
    r.Field("buttonTrans", buttonTrans);
    r.Method("ChangeSkinBaseId", &OptionFloor::ChangeSkinBaseId);
    r.Method("ChangeSkin", &OptionFloor::ChangeSkin);
    r.Method("PlayBtnUpDown", &OptionFloor::PlayBtnUpDown);
    r.Method("PlaySucceddEffect", &OptionFloor::PlaySucceddEffect);
    r.Method("PlayRightWrongAni", &OptionFloor::PlayRightWrongAni);
    r.Method("SetCamera", &OptionFloor::SetCamera);
}

void OptionFloor::Start() {
    // Remembers the rest position that PlayBtnUpDown returns to, so it must be read before the
    // button is first pressed.
    if (pl::Transform* btn = buttonTrans.Get()) ori_btn_pos = btn->localPosition();
}

// ---- skins ----

void OptionFloor::ChangeSkinBaseId() {
    GameData* data = GameData::Instance();
    if (!data) {
        pl::log::Error("OptionFloor: no GameData for the worn skin");
        return;
    }
    // The worn id is only the key into the table; the template names are built from the entry's
    // lookNumber instead.
    const SkinData* skin = SkinDataManager::Instance().GetData(SkinDataManager::kSkinKind, data->CurrentClothId());
    if (!skin) {
        pl::log::Error("OptionFloor: the worn skin {} is not in the skin table", data->CurrentClothId());
        return;
    }
    ChangeSkin(skin->lookNumber);
}

// Dresses one console kind only. The 360 kind is chosen if it is active in the scene; otherwise
// the 180 kind is used without checking whether it is active. The base look returns at once and
// replaces nothing.
void OptionFloor::ChangeSkin(int id) {
    if (id == SkinData::kBaseLook) return;
    const std::string n = std::to_string(id);
    pl::Transform* stickKind = transParent_360.Get();
    if (stickKind && stickKind->gameObject().activeInHierarchy()) {
        ReplaceBase(*stickKind, kBaseTemplate + n);
        if (pl::Transform* stick = stickKind->GetChild(kStickChild)) ReplaceParts(*stick, kStickTemplate + n);
        if (pl::Transform* btn = buttonTrans.Get())
            if (pl::Transform* holder = btn->parent()) ReplaceParts(*holder, kButtonTemplate + n);
        return;
    }
    pl::Transform* leverKind = transParent_180.Get();
    if (!leverKind) {
        pl::log::Warn("OptionFloor '{}': no console kind to dress in look {}", gameObject().name(), id);
        return;
    }
    ReplaceBase(*leverKind, kBaseTemplate + n);
    // The three levers are consecutive children starting at kFirstLeverChild, and each has its own
    // template: for look 3, the lever prefix, then "3", then the suffix at the same index.
    for (int i = 0; i < 3; ++i)
        if (pl::Transform* lever = leverKind->GetChild(kFirstLeverChild + i))
            ReplaceParts(*lever, kLeverTemplate + n + kLeverSuffixes[i]);
}

void OptionFloor::ReplaceBase(pl::Transform& kind, const std::string& templateName) {
    pl::Transform* holder = kind.GetChild(kBaseChild);
    if (!holder) return;
    auto tmpl = ResourcesManager::Instance().GetTemplate(kTemplateFolder + templateName);
    if (!tmpl) return;
    pl::GameObject* copy = world().InstantiateTemplate(tmpl->name, holder);
    if (!copy) return;
    // The old base is hidden only once the copy exists, so a missing template leaves the console
    // with its present look.
    DisableRenderer(*holder);
    ResetLocal(copy->transform());
}

// Unlike ReplaceBase, which hangs a whole copy under one holder, this deals the children of one
// copy out to the holder's slots in order.
void OptionFloor::ReplaceParts(pl::Transform& holder, const std::string& templateName) {
    auto tmpl = ResourcesManager::Instance().GetTemplate(kTemplateFolder + templateName);
    if (!tmpl) return;
    pl::GameObject* copy = world().InstantiateTemplate(tmpl->name);
    if (!copy) return;
    // The emptied copy stays at the root, shrunk out of sight.
    copy->transform().SetLocalScale(pl::Vec3(0.f));
    for (int i = 0; i < kModelParts; ++i) {
        pl::Transform* slot = holder.GetChild(i);
        if (!slot) continue;
        DisableRenderer(*slot);
        // Index 0 is right on every pass, because reparenting removes the part from the copy and
        // the next one moves up to the front.
        pl::Transform* part = copy->transform().GetChild(0);
        if (!part) continue;
        part->SetParent(slot, false);
        // The reset has to follow the reparenting, since the local pose is now measured from the
        // slot; it makes the part sit exactly on it.
        ResetLocal(*part);
    }
}

// ---- movement ----

void OptionFloor::UpDownOptionFloor(bool isUp, bool isNeedTween) {
    pl::Transform* floor = Floor();
    GameBridge* bridge = GameBridge::Instance();
    // The banner is hidden while the floor is up and shown while it is down. The bridge is called
    // even when there is no floor to move.
    if (isUp) {
        if (bridge) bridge->OnClickHideBanner();
        if (floor) pl::Tweens::LocalMove(*floor, pl::Vec3(0.f), kFloorTweenTime);
        return;
    }
    if (bridge) bridge->OnClickShowBanner();
    if (!floor) return;
    if (isNeedTween) {
        // Lowering is relative while raising goes to local zero, so the floor should be up when
        // this starts: a second lowering adds another drop.
        pl::Tweens::BlendableMoveBy(*floor, kUp * -kFloorTweenDrop, kFloorTweenTime);
    } else {
        floor->SetLocalPosition(floor->localPosition() - kFloorInstantDrop * kUp);
    }
}

void OptionFloor::PlayBtnUpDown(bool isUp) {
    pl::Transform* btn = buttonTrans.Get();
    if (!btn) return;
    if (isUp) {
        pl::Tweens::LocalMove(*btn, ori_btn_pos, kBtnTweenTime);
    } else {
        // The press follows the button's own up axis, so it also sinks correctly into a tilted
        // console. Release returns to the position saved in Start, whatever the depth reached.
        pl::Tweens::BlendableMoveBy(*btn, btn->up() * -kBtnPressDepth, kBtnTweenTime);
    }
}

// ---- marks and effects ----

void OptionFloor::PlaySucceddEffect() {
    if (AudioManager* audio = AudioManager::Instance())
        audio->PlaySoundEffect_Coomon(SoundEffects::SuccessDlower, kSuccessVolume);
    // The effect sits under the camera's object, and activating that object is what shows it;
    // nothing here turns it off again.
    if (pl::Transform* cam = transform().GetChild(kCameraChild))
        if (pl::Transform* effect = cam->GetChild(kEffectChild)) effect->gameObject().SetActive(true);
}

void OptionFloor::PlayRightWrongAni(bool isRight) {
    AudioManager* audio = AudioManager::Instance();
    // The shake accompanies both answers, while the failure sound is kept for a wrong one.
    if (audio) audio->PlayShake(HapticTypes::HeavyImpact);
    StartRoutine("WaitPlayWrong_RightAni", WaitPlayWrong_RightAni(isRight));
    if (!isRight && audio) audio->PlaySoundEffect_Coomon(SoundEffects::Failure, kFailureVolume);
}

// Grows the mark from nothing to its peak, settles it to normal size, holds it and shrinks it
// away. Both marks share one parent, so only that parent is scaled and the unwanted mark is
// deactivated.
pl::Routine OptionFloor::WaitPlayWrong_RightAni(bool isRight) {
    pl::Transform* marks = trans_wrong_right.Get();
    if (!marks) co_return;
    if (pl::Transform* wrong = marks->GetChild(kWrongMarkChild)) wrong->gameObject().SetActive(!isRight);
    if (pl::Transform* right = marks->GetChild(kRightMarkChild)) right->gameObject().SetActive(isRight);
    marks->SetLocalScale(pl::Vec3(0.f));
    pl::Tweens::Scale(*marks, kMarkPeakScale, kMarkGrowTime);
    co_await pl::Wait(kMarkGrowTime);
    // The reference is read again after each wait, because the marks may have been destroyed while
    // the routine was suspended.
    if (!(marks = trans_wrong_right.Get())) co_return;
    pl::Tweens::Scale(*marks, 1.f, kMarkSettleTime);
    // The hold is counted from the start of the settling tween, so the time at full size is the
    // hold less the settle time.
    co_await pl::Wait(kMarkHoldTime);
    if (!(marks = trans_wrong_right.Get())) co_return;
    pl::Tweens::Scale(*marks, 0.f, kMarkShrinkTime);
}

// ---- touch input ----

void OptionFloor::SetCamera() {
    if (Receiver()) {
        // OptionCamera gives null when the camera child or its component is absent, and that null
        // is passed on, so a receiver must accept it.
        Receiver()(OptionCamera());
    } else {
        pl::log::Warn("OptionFloor: no touch input to take the option camera");
    }
}

int OptionFloor::GetOptionIndex(pl::Transform* trans_optionSelect) const {
    // Rejecting null first matters: an unset list entry also yields null and would otherwise be
    // reported as a match. The result is the position in optionSelectTransList, or -1 if absent.
    if (!trans_optionSelect) return -1;
    for (size_t i = 0; i < optionSelectTransList.size(); ++i)
        if (optionSelectTransList[i].Get() == trans_optionSelect) return static_cast<int>(i);
    return -1;
}

pl::Camera* OptionFloor::OptionCamera() const {
    pl::Transform* cam = transform().GetChild(kCameraChild);
    return cam ? cam->gameObject().GetComponent<pl::Camera>() : nullptr;
}

pl::Transform* OptionFloor::Floor() const { return transform().GetChild(kFloorChild); }

}  // namespace plumbline
