/*
 * Turns lever rates into crane motion, scaled by frame time. The turn goes straight to one
 * transform, while the length rate moves a single telescoping section per call. Start measures the
 * rest pose and derives the z limits that ChangeLength tests against. Two flag arrays, one per
 * direction, carry the telescope's progress from call to call.
 */
#include "level/components/DiaoCarControl.h"

#include "scene/Reflect.h"
#include "time/Time.h"

namespace plumbline {

void DiaoCarControl::Describe(pl::Reflect& r) {
    r.Field("rotateTrans", rotateTrans);
    r.Field("trans_stage_1", trans_stage_1);
    r.Field("trans_stage_2", trans_stage_2);
    r.Field("trans_stage_3", trans_stage_3);
    r.Field("rotateSpeed", rotateSpeed);
    r.Field("changeLengthSpeed", changeLengthSpeed);
    r.Field("maxLengthChangeValue", maxLengthChangeValue);
    r.Field("minLengthChangeValue_new", minLengthChangeValue_new);
    r.Field("oriZ_1", oriZ[0]);
    r.Field("oriZ_2", oriZ[1]);
    r.Field("oriZ_3", oriZ[2]);
    r.Field("min_1", minZ[0]);
    r.Field("min_2", minZ[1]);
    r.Field("min_3", minZ[2]);
    r.Field("max_1", maxZ[0]);
    r.Field("max_2", maxZ[1]);
    r.Field("max_3", maxZ[2]);
    r.Field("isCanChangeLong_1", isCanChangeLong[0]);
    r.Field("isCanChangeLong_2", isCanChangeLong[1]);
    r.Field("isCanChangeLong_3", isCanChangeLong[2]);
    r.Field("isCanChangeShort_1", isCanChangeShort[0]);
    r.Field("isCanChangeShort_2", isCanChangeShort[1]);
    r.Field("isCanChangeShort_3", isCanChangeShort[2]);
    r.Field("rotate_ori", rotate_ori);
}

void DiaoCarControl::Start() {
    if (rotateTrans) rotate_ori = rotateTrans->localEulerAngles();
    for (int i = 0; i < kSectionCount; ++i) {
        pl::Transform* s = Section(i);
        oriZ[i] = s ? s->localPosition().z : 0.f;
        // Extending lowers z, so the extended end is the minimum.
        minZ[i] = oriZ[i] - maxLengthChangeValue;
        // With the default 3 and 0, a section resting at z = 1 gets the limits -2 and 1, so
        // retracting ends at its rest place.
        maxZ[i] = oriZ[i] + minLengthChangeValue_new;
    }
}

pl::Transform* DiaoCarControl::Section(int i) const {
    switch (i) {
        case 0: return trans_stage_1.Get();
        case 1: return trans_stage_2.Get();
        case 2: return trans_stage_3.Get();
        default: return nullptr;
    }
}

void DiaoCarControl::RotateAndChangeLength(float rotatePara, float lengthPara) {
    const float dt = pl::Time::deltaTime();
    if (pl::Transform* rt = rotateTrans.Get()) {
        pl::Vec3 e = rt->localEulerAngles();
        // A full lever at the default speed of 5 turns the arm 5 degrees in a second, whatever the
        // frame rate.
        e.y += rotatePara * rotateSpeed * dt;
        rt->SetLocalEulerAngles(e);
    }
    ChangeLength(lengthPara, dt);
}

void DiaoCarControl::ChangeLength(float lengthPara, float dt) {
    const bool extend = lengthPara > 0.f;
    auto& canMove = extend ? isCanChangeLong : isCanChangeShort;
    auto& canReverse = extend ? isCanChangeShort : isCanChangeLong;
    for (int i = 0; i < kSectionCount; ++i) {
        if (!canMove[i]) continue;
        // Moving one way reopens the other; without this a section that had closed at its far
        // limit could not come back.
        canReverse[i] = true;
        // The step is taken before the limit test, so a section may pass its limit by one step.
        if (pl::Transform* s = Section(i)) {
            pl::Vec3 p = s->localPosition();
            // The minus makes a positive rate lower z: at rate 1, speed 2 and a 0.02 s frame, z
            // drops by 0.04.
            p.z -= lengthPara * changeLengthSpeed * dt;
            s->SetLocalPosition(p);
            if (extend ? p.z <= minZ[i] : p.z >= maxZ[i]) canMove[i] = false;
        } else {
            // An unset section is closed without moving, so the next call passes on to the one
            // after it.
            canMove[i] = false;
        }
        // One section is handled per call; the next gets its turn once this one's flag is cleared.
        return;
    }
}

}  // namespace plumbline
