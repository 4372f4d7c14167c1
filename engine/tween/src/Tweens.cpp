/*
 * Builds ready-made tweens for a Transform: each function wraps a getter and setter for one
 * property in a tween type and creates it in the current engine, and the caller gets a handle. The
 * lambdas hold a plain Transform pointer, so each tween is also given t.handle(), which
 * Tween::CheckTarget resolves to end the tween once the transform is gone. The kill and query
 * functions pass straight on to the same engine.
 */
#include "tween/Tweens.h"

#include "tween/RotateTween.h"
#include "tween/Sequence.h"

namespace pl {
namespace {

// Shared by the whole-vector moves and scales. The target handle comes from t, so KillTweensOf(&t)
// finds the tween.
TweenHandle Vec3Tween(Transform& t, std::function<Vec3()> get, std::function<void(const Vec3&)> set,
                      const Vec3& to, float duration) {
    return TweenHandle(TweenEngine::Current().Create<ValueTween<Vec3>>(t.handle(), std::move(get),
                                                                        std::move(set), to, duration));
}

// One axis of a position: the other axes are read fresh each frame so other movers keep theirs.
TweenHandle AxisTween(Transform& t, bool local, int axis, float to, float duration) {
    // The lambdas outlive this call, so they copy this pointer and the plain values instead of
    // referring to the parameters.
    Transform* tr = &t;
    auto get = [tr, local, axis] { return (local ? tr->localPosition() : tr->position())[axis]; };
    auto set = [tr, local, axis](const float& v) {
        // Only one component changes, so an X and a Y tween can run together on one transform. In
        // the same space, two tweens on the same axis would overwrite each other.
        Vec3 p = local ? tr->localPosition() : tr->position();
        p[axis] = v;
        if (local) tr->SetLocalPosition(p);
        else tr->SetPosition(p);
    };
    return TweenHandle(TweenEngine::Current().Create<ValueTween<float>>(t.handle(), get, set, to, duration));
}

// These factories give the local-space functions below one shared way to reach a property. Each
// lambda has its own type, hence the auto return, and is stored as the getter or setter of the
// tween that takes it.
auto LocalPositionGetter(Transform* t) { return [t] { return t->localPosition(); }; }
auto LocalPositionSetter(Transform* t) { return [t](const Vec3& v) { t->SetLocalPosition(v); }; }
auto LocalEulerGetter(Transform* t) { return [t] { return t->localEulerAngles(); }; }
auto LocalEulerSetter(Transform* t) { return [t](const Vec3& v) { t->SetLocalEulerAngles(v); }; }
auto LocalScaleGetter(Transform* t) { return [t] { return t->localScale(); }; }
auto LocalScaleSetter(Transform* t) { return [t](const Vec3& v) { t->SetLocalScale(v); }; }

// Indices into Vec3, used by AxisTween for both reading and writing.
constexpr int kX = 0, kY = 1, kZ = 2;

}  // namespace

// Works on the world position; LocalMove is the counterpart for the local one.
TweenHandle Tweens::Move(Transform& t, const Vec3& to, float duration) {
    Transform* tr = &t;
    return Vec3Tween(t, [tr] { return tr->position(); }, [tr](const Vec3& v) { tr->SetPosition(v); }, to, duration);
}
TweenHandle Tweens::MoveX(Transform& t, float x, float d) { return AxisTween(t, false, kX, x, d); }
TweenHandle Tweens::MoveY(Transform& t, float y, float d) { return AxisTween(t, false, kY, y, d); }
TweenHandle Tweens::MoveZ(Transform& t, float z, float d) { return AxisTween(t, false, kZ, z, d); }

TweenHandle Tweens::LocalMove(Transform& t, const Vec3& to, float duration) {
    return Vec3Tween(t, LocalPositionGetter(&t), LocalPositionSetter(&t), to, duration);
}
TweenHandle Tweens::LocalMoveX(Transform& t, float x, float d) { return AxisTween(t, true, kX, x, d); }
TweenHandle Tweens::LocalMoveY(Transform& t, float y, float d) { return AxisTween(t, true, kY, y, d); }
TweenHandle Tweens::LocalMoveZ(Transform& t, float z, float d) { return AxisTween(t, true, kZ, z, d); }

TweenHandle Tweens::BlendableMoveBy(Transform& t, const Vec3& by, float duration) {
    Transform* tr = &t;
    return TweenHandle(TweenEngine::Current().Create<BlendableTween<Vec3>>(
        t.handle(), [tr] { return tr->position(); }, [tr](const Vec3& v) { tr->SetPosition(v); }, by, duration));
}

TweenHandle Tweens::BlendableLocalMoveBy(Transform& t, const Vec3& by, float duration) {
    return TweenHandle(TweenEngine::Current().Create<BlendableTween<Vec3>>(
        t.handle(), LocalPositionGetter(&t), LocalPositionSetter(&t), by, duration));
}

// The mode decides the path. By slerp, a turn from 10 to 350 degrees goes 20 degrees the short
// way; FastBeyond360 follows the angles as given, so it can make several full turns.
TweenHandle Tweens::Rotate(Transform& t, const Vec3& euler, float duration, RotateMode mode) {
    Transform* tr = &t;
    return TweenHandle(TweenEngine::Current().Create<RotateTween>(
        t.handle(), [tr] { return tr->rotation(); }, [tr](const Quat& q) { tr->SetRotation(q); }, euler,
        duration, mode));
}

// Same paths as Rotate, but reads and writes the local rotation.
TweenHandle Tweens::LocalRotate(Transform& t, const Vec3& euler, float duration, RotateMode mode) {
    Transform* tr = &t;
    return TweenHandle(TweenEngine::Current().Create<RotateTween>(
        t.handle(), [tr] { return tr->localRotation(); }, [tr](const Quat& q) { tr->SetLocalRotation(q); },
        euler, duration, mode));
}

TweenHandle Tweens::Scale(Transform& t, const Vec3& to, float duration) {
    return Vec3Tween(t, LocalScaleGetter(&t), LocalScaleSetter(&t), to, duration);
}

// Moves the local position, so a parent can travel during the punch. The value returns to what it
// was when the tween started, not when this was called, which matters if it waits in a sequence.
TweenHandle Tweens::PunchPosition(Transform& t, const Vec3& punch, float d, int vibrato, float elasticity) {
    return TweenHandle(TweenEngine::Current().Create<PunchTween>(
        t.handle(), LocalPositionGetter(&t), LocalPositionSetter(&t), punch, d, vibrato, elasticity));
}

// The punch is added to the scale, not multiplied: a scale of 1 with a punch of 0.2 peaks below
// 1.2, because the swing is already fading.
TweenHandle Tweens::PunchScale(Transform& t, const Vec3& punch, float d, int vibrato, float elasticity) {
    return TweenHandle(TweenEngine::Current().Create<PunchTween>(
        t.handle(), LocalScaleGetter(&t), LocalScaleSetter(&t), punch, d, vibrato, elasticity));
}

// Adds the offset to the local Euler angles component by component and does not compose rotations,
// so punch is in the units of localEulerAngles.
TweenHandle Tweens::PunchRotation(Transform& t, const Vec3& punch, float d, int vibrato, float elasticity) {
    return TweenHandle(TweenEngine::Current().Create<PunchTween>(
        t.handle(), LocalEulerGetter(&t), LocalEulerSetter(&t), punch, d, vibrato, elasticity));
}

// The duration comes before the strength here, while PunchPosition and the ShakeTween constructor
// take the vector first. With fadeOut the offsets shrink evenly to zero; without it they keep full
// strength until the last step leads back to the start.
TweenHandle Tweens::ShakePosition(Transform& t, float d, const Vec3& strength, int vibrato, bool fadeOut) {
    return TweenHandle(TweenEngine::Current().Create<ShakeTween>(
        t.handle(), LocalPositionGetter(&t), LocalPositionSetter(&t), strength, d, vibrato, fadeOut));
}

// Each Euler component gets its own random offset within plus or minus its strength; a component
// of 0 stays still.
TweenHandle Tweens::ShakeRotation(Transform& t, float d, const Vec3& strength, int vibrato, bool fadeOut) {
    return TweenHandle(TweenEngine::Current().Create<ShakeTween>(
        t.handle(), LocalEulerGetter(&t), LocalEulerSetter(&t), strength, d, vibrato, fadeOut));
}

// The qualified name is needed because plain Sequence means this function here. Fill the sequence
// before the engine's next Update: while empty it has no length, so the first Advance starts it,
// and a started sequence refuses new entries.
SequenceHandle Tweens::Sequence() { return SequenceHandle(TweenEngine::Current().Create<pl::Sequence>()); }

// A null target gives 0. With complete set, each match is first taken to its end and fires its
// callbacks, and then it is killed.
int Tweens::KillTweensOf(const Object* target, bool complete) {
    return TweenEngine::Current().KillTweensOf(target, complete);
}

int Tweens::Kill(std::string_view id, bool complete) { return TweenEngine::Current().Kill(id, complete); }

void Tweens::KillAll(bool complete) { TweenEngine::Current().KillAll(complete); }

// Also true for a tween that is paused, still in its delay or inside a sequence, since only the
// binding and the killed mark are tested.
bool Tweens::IsTweening(const Object* target) { return TweenEngine::Current().IsTweening(target); }

}  // namespace pl
