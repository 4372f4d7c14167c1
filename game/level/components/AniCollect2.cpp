/*
 * Swings the object by a small yaw step each frame, once a delayed routine or the scene data sets
 * isCanRotate. The direction lives in sigh.
 */
#include "level/components/AniCollect2.h"

#include <cmath>

#include "scene/GameObject.h"
#include "scene/Reflect.h"
#include "time/Time.h"

namespace plumbline {

void AniCollect2::Describe(pl::Reflect& r) {
    r.Field("max_y", max_y);
    r.Field("rotateSpeed", rotateSpeed);
    r.Field("sigh", sigh);
    r.Field("isCanRotate", isCanRotate);
}

void AniCollect2::Start() { StartRoutine("WaitStartRotate", WaitStartRotate()); }

pl::Routine AniCollect2::WaitStartRotate() {
    co_await pl::Wait(kStartDelay);
    isCanRotate = true;
}

// fmod keeps the sign, so one correction is enough: 350 becomes -10, and -180 becomes 180.
float AniCollect2::SignedAngle(float degrees) {
    float a = std::fmod(degrees, kFullTurn);
    if (a <= -kHalfTurn) a += kFullTurn;
    if (a > kHalfTurn) a -= kFullTurn;
    return a;
}

void AniCollect2::Update() {
    if (!isCanRotate) return;
    pl::Transform& t = transform();
    const float step = rotateSpeed * pl::Time::deltaTime() * sigh;
    // A turn about the world up axis: pre-multiply the world rotation.
    t.SetRotation(glm::angleAxis(glm::radians(step), pl::Vec3(0, 1, 0)) * t.rotation());
    const float y = SignedAngle(t.localEulerAngles().y);
    // The sign is set rather than negated, so a prop still past the limit next frame keeps turning
    // back.
    if (y > max_y) sigh = -1.f;
    else if (y < -max_y) sigh = 1.f;
}

}  // namespace plumbline
