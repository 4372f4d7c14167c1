/*
 * Keeps this object above a followed transform and stretches a cable between the two, once per
 * LateUpdate.
 */
#include "claw/WWJTrolley.h"

#include "scene/Reflect.h"
#include "scene/Transform.h"

namespace plumbline {

void WWJTrolley::Describe(pl::Reflect& r) {
    r.Field("follow", follow);
    r.Field("cable", cable);
}

void WWJTrolley::LateUpdate() {
    pl::Transform* target = follow.Get();
    if (!target) return;
    const pl::Vec3 to = target->position();
    pl::Transform& me = transform();
    const pl::Vec3 at = me.position();
    me.SetPosition({to.x, at.y, to.z});
    pl::Transform* line = cable.Get();
    if (!line) return;
    const float gap = at.y - to.y;
    // With the trolley at y 5 and the target at y 2 the gap is 3, so the centred unit model sits
    // at 3.5 and is scaled to 3.
    line->SetPosition({to.x, (at.y + to.y) * 0.5f, to.z});
    line->SetLocalScale(gap > kMinCable ? pl::Vec3(1.f, gap, 1.f) : pl::Vec3(0.f));
}

}  // namespace plumbline
