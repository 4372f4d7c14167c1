/*
 * Update copies the followed pose every frame, while scale alone decides whether the object is
 * seen: OnEnable and Start set it to zero, and WaitShow raises it to scaleY on all three axes
 * after 0.3 seconds.
 */
#include "level/components/FollowPhisical.h"

#include "scene/Reflect.h"

namespace plumbline {

void FollowPhisical::Describe(pl::Reflect& r) {
    r.Field("transMe", transMe);
    r.Field("follow", follow);
    r.Field("scaleY", scaleY);
}

void FollowPhisical::OnEnable() {
    SetScale(0.f);
    StartRoutine("WaitShow", WaitShow());
}

void FollowPhisical::Start() { SetScale(0.f); }

void FollowPhisical::Update() {
    if (transMe && follow) transMe->SetPositionAndRotation(follow->position(), follow->rotation());
}

pl::Routine FollowPhisical::WaitShow() {
    co_await pl::Wait(kShowDelay);
    SetScale(scaleY);
}

void FollowPhisical::SetScale(float s) {
    if (transMe) transMe->SetLocalScale(pl::Vec3(s));
}

}  // namespace plumbline
