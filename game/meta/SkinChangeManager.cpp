/*
 * Keeps one dressed copy of the option floor template on show and swaps it on request. Start makes
 * the first copy, and ChangeOneOption makes the next, moves both with tweens and leaves the old
 * one to a delayed routine. currentOptionTrans is the shared state: it names the copy that the
 * next change will push out.
 */
#include "meta/SkinChangeManager.h"

#include "base/Log.h"
#include "level/components/OptionFloor.h"
#include "presentation/AudioManager.h"
#include "scene/GameObject.h"
#include "scene/Reflect.h"
#include "scene/World.h"
#include "tween/Tweens.h"

namespace plumbline {

namespace {
constexpr pl::Vec3 kForward{0.f, 0.f, 1.f};
}

void SkinChangeManager::Describe(pl::Reflect& r) {
    r.Field("trans_optionTemplate", trans_optionTemplate);
    r.Field("currentOptionTrans", currentOptionTrans);
    r.Field("successEffetct", successEffetct);
    r.Method("ChangeOneOption", &SkinChangeManager::ChangeOneOption);
    r.Method("PlaySuccessEffect", &SkinChangeManager::PlaySuccessEffect);
}

void SkinChangeManager::Start() { currentOptionTrans.Reset(BornOneOption(kWornSkin)); }

pl::Transform* SkinChangeManager::BornOneOption(int id) {
    pl::Transform* tmpl = trans_optionTemplate.Get();
    if (!tmpl) {
        pl::log::Error("SkinChangeManager: no option floor template");
        return nullptr;
    }
    pl::GameObject* clone = world().Instantiate(tmpl->gameObject());
    clone->SetActive(true);
    auto* floor = clone->GetComponent<OptionFloor>();
    if (!floor) return nullptr;
    // A negative id such as kWornSkin takes the floor's own base path, while 0 and above is passed
    // on as a look number.
    if (id < 0) {
        floor->ChangeSkinBaseId();
    } else {
        floor->ChangeSkin(id);
    }
    return &clone->transform();
}

void SkinChangeManager::ChangeOneOption(int look) {
    pl::Transform* tmpl = trans_optionTemplate.Get();
    if (!tmpl) return;
    const pl::Vec3 rest = tmpl->localPosition();
    pl::Transform* fresh = BornOneOption(look);
    // With the template resting at z 1, the new copy starts at z 5 and the old one ends at z -3.
    if (fresh) fresh->SetLocalPosition(rest + kForward * kSlideDistance);
    if (pl::Transform* old = currentOptionTrans.Get()) {
        pl::Tweens::LocalMove(*old, rest - kForward * kSlideDistance, kSlideTime);
        // The routine takes its own reference by value, so repointing currentOptionTrans below
        // does not change what it destroys. Its 0.5 s delay outlasts the 0.2 s slide.
        StartRoutine("WaitDestroy", WaitDestroy(currentOptionTrans));
    }
    currentOptionTrans.Reset(fresh);
    if (fresh) pl::Tweens::LocalMove(*fresh, rest, kSlideTime);
}

pl::Routine SkinChangeManager::WaitDestroy(pl::Ref<pl::Transform> old) {
    co_await pl::Wait(kDestroyDelay);
    // Looked up again after the wait, as the copy may be gone by then.
    if (pl::Transform* t = old.Get()) world().Destroy(&t->gameObject());
}

void SkinChangeManager::PlaySuccessEffect() {
    if (AudioManager* audio = AudioManager::Instance())
        audio->PlaySoundEffect_Coomon(SoundEffects::SuccessDlower, kSuccessVolume);
    pl::Transform* effect = successEffetct.Get();
    if (!effect) return;
    pl::Transform* parent = trans_optionTemplate ? trans_optionTemplate.Get()->parent() : nullptr;
    pl::GameObject* clone = world().Instantiate(effect->gameObject(), parent);
    clone->SetActive(true);
}

}  // namespace plumbline
