#pragma once
// A prop that swings about the world up axis between -max_y and +max_y degrees, starting 2 s
// after the scene starts.
#include "time/Behaviour.h"
#include "time/Routine.h"

namespace plumbline {

class AniCollect2 : public pl::Behaviour {
    PL_COMPONENT(AniCollect2)
public:
    static constexpr float kDefaultMaxY = 25.f;
    static constexpr float kDefaultRotateSpeed = 10.f;
    static constexpr float kStartDelay = 2.f;
    static constexpr float kHalfTurn = 180.f;
    static constexpr float kFullTurn = 360.f;

    float max_y = kDefaultMaxY;
    float rotateSpeed = kDefaultRotateSpeed;
    float sigh = 1.f;
    bool isCanRotate = false;

    void Describe(pl::Reflect& r) override;
    void Start() override;
    void Update() override;

    // An angle in degrees mapped into (-180, 180].
    static float SignedAngle(float degrees);

private:
    pl::Routine WaitStartRotate();
};

}  // namespace plumbline
