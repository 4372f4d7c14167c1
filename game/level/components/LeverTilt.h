#pragma once
// The lever arithmetic of the option floor: a drag adds to a lever's angle, which is wrapped to
// a signed angle and held within the stops. A lever resting on its negative stop is set as the
// positive form of that angle (-40 as 320), which is how the Euler read-back reports it.
namespace plumbline {

class LeverTilt {
public:
    // Largest tilt each way, degrees.
    static constexpr float kMaxRotateAngle = 40.f;
    static constexpr float kHalfTurn = 180.f;
    static constexpr float kFullTurn = 360.f;

    struct Angle {
        float signedAngle = 0.f;  // within [-max, max]
        float angleToSet = 0.f;   // what the lever's rotation is given
    };

    // The new angle of a lever read as `current` degrees (either form) after adding `delta`.
    static Angle Apply(float current, float delta, float maxAngle = kMaxRotateAngle);
    // The signed angle as a share of the stop: -1 .. 1.
    static float Rate(const Angle& a, float maxAngle = kMaxRotateAngle);
};

}  // namespace plumbline
