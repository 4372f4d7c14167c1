#pragma once
// The calls game code makes, on the current TweenEngine. Each returns a handle for chaining:
//   Tweens::Move(transform, to, 1).SetEase(Ease::Linear).SetDelay(0.5f).OnComplete([] { ... });
//   Tweens::To(image, [&] { return image.fill; }, [&](float v) { image.fill = v; }, 1.f, 0.3f);
// A tween is bound to the object it writes (the transform, or the owner given to To): it is
// killed with KillTweensOf(&object) and ends quietly once that object is destroyed. Tweens start
// with the ease Tween::kDefaultEase and play on scaled time.
#include <functional>
#include <string_view>
#include <type_traits>

#include "base/MathUtil.h"
#include "scene/Transform.h"
#include "tween/BlendableTween.h"
#include "tween/PunchTween.h"
#include "tween/SequenceHandle.h"
#include "tween/ShakeTween.h"
#include "tween/TweenEngine.h"
#include "tween/TweenHandle.h"
#include "tween/ValueTween.h"

namespace pl {

class Tweens {
public:
    // World position; single axes keep the other two as they are when each frame is written.
    static TweenHandle Move(Transform& t, const Vec3& to, float duration);
    static TweenHandle MoveX(Transform& t, float x, float duration);
    static TweenHandle MoveY(Transform& t, float y, float duration);
    static TweenHandle MoveZ(Transform& t, float z, float duration);
    // Local position.
    static TweenHandle LocalMove(Transform& t, const Vec3& to, float duration);
    static TweenHandle LocalMoveX(Transform& t, float x, float duration);
    static TweenHandle LocalMoveY(Transform& t, float y, float duration);
    static TweenHandle LocalMoveZ(Transform& t, float z, float duration);
    // Moves by `by` (world or local), adding to other blendable moves on the same transform.
    static TweenHandle BlendableMoveBy(Transform& t, const Vec3& by, float duration);
    static TweenHandle BlendableLocalMoveBy(Transform& t, const Vec3& by, float duration);
    // World or local rotation to Euler angles in degrees.
    static TweenHandle Rotate(Transform& t, const Vec3& euler, float duration, RotateMode mode = RotateMode::Fast);
    static TweenHandle LocalRotate(Transform& t, const Vec3& euler, float duration,
                                   RotateMode mode = RotateMode::Fast);
    // Local scale.
    static TweenHandle Scale(Transform& t, const Vec3& to, float duration);
    static TweenHandle Scale(Transform& t, float to, float duration) { return Scale(t, Vec3(to), duration); }
    // Springs the local position, local scale or local Euler angles out by `punch` and back.
    static TweenHandle PunchPosition(Transform& t, const Vec3& punch, float duration,
                                     int vibrato = PunchTween::kDefaultVibrato,
                                     float elasticity = PunchTween::kDefaultElasticity);
    static TweenHandle PunchScale(Transform& t, const Vec3& punch, float duration,
                                  int vibrato = PunchTween::kDefaultVibrato,
                                  float elasticity = PunchTween::kDefaultElasticity);
    static TweenHandle PunchRotation(Transform& t, const Vec3& punch, float duration,
                                     int vibrato = PunchTween::kDefaultVibrato,
                                     float elasticity = PunchTween::kDefaultElasticity);
    // Shakes the local position or local Euler angles within `strength` and settles back.
    static TweenHandle ShakePosition(Transform& t, float duration, const Vec3& strength,
                                     int vibrato = ShakeTween::kDefaultVibrato, bool fadeOut = true);
    static TweenHandle ShakeRotation(Transform& t, float duration, const Vec3& strength,
                                     int vibrato = ShakeTween::kDefaultVibrato, bool fadeOut = true);

    // Any value reached through a getter and a setter (float, int, Vec2/3/4, Color, or a type
    // with TweenValueTraits), bound to `owner`: the two are only called while it lives.
    template <class Getter, class Setter>
    static TweenHandle To(Object& owner, Getter get, Setter set,
                          const std::type_identity_t<std::decay_t<std::invoke_result_t<Getter&>>>& to,
                          float duration) {
        using T = std::decay_t<std::invoke_result_t<Getter&>>;
        return TweenHandle(TweenEngine::Current().Create<ValueTween<T>>(
            owner.handle(), typename ValueTween<T>::Getter(std::move(get)),
            typename ValueTween<T>::Setter(std::move(set)), to, duration));
    }
    // Adds `by` to a value bit by bit; several such tweens on one value add up.
    template <class Getter, class Setter>
    static TweenHandle BlendableBy(Object& owner, Getter get, Setter set,
                                   const std::type_identity_t<std::decay_t<std::invoke_result_t<Getter&>>>& by,
                                   float duration) {
        using T = std::decay_t<std::invoke_result_t<Getter&>>;
        return TweenHandle(TweenEngine::Current().Create<BlendableTween<T>>(
            owner.handle(), typename BlendableTween<T>::Getter(std::move(get)),
            typename BlendableTween<T>::Setter(std::move(set)), by, duration));
    }

    // An empty sequence to build.
    static SequenceHandle Sequence();

    // Kills every tween bound to `target` (nested ones too); returns how many.
    static int KillTweensOf(const Object* target, bool complete = false);
    // Kills every tween with this id (nested ones too); returns how many.
    static int Kill(std::string_view id, bool complete = false);
    static void KillAll(bool complete = false);
    static bool IsTweening(const Object* target);
};

}  // namespace pl
