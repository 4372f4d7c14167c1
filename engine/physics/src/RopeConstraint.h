#pragma once
// A rope's load-bearing part inside Bullet's solver: one row that keeps the distance between a
// point on body A and a point on body B at most the rest length, and only ever pulls.
//
// The row is always present. While the rope is slack its target lets the ends separate no
// faster than would reach the rest length at the end of the step, so a falling load is caught
// exactly at full length instead of overshooting and bouncing. While it is over length, the
// part of the error that comes from shortening the rope since the last step is closed in one
// step and the rest at kRopeErrorReduction per step, capped at the rope's pull speed.
//
// An end may be driven: it is then built on Bullet's fixed body, its point is set from outside
// each step together with the velocity it moves at, and the rope applies nothing to it.
#include <BulletDynamics/ConstraintSolver/btTypedConstraint.h>

namespace pl {

// Share of a leftover stretch the rope removes per step.
constexpr float kRopeErrorReduction = 0.5f;

class RopeConstraint : public btTypedConstraint {
public:
    // Pivots are in the bodies' centre-of-mass frames (world points for a driven end).
    RopeConstraint(btRigidBody& a, btRigidBody& b, const btVector3& pivotA, const btVector3& pivotB,
                   btScalar restLength, btScalar maxPullSpeed);

    void SetRestLength(btScalar length) { restLength_ = length; }
    btScalar RestLength() const { return restLength_; }
    // The rest length the solver last worked with (the start point of the next shortening).
    btScalar SolvedLength() const { return solvedLength_; }
    void SetSolvedLength(btScalar length) { solvedLength_ = length; }
    // Marks end 0 (A) or 1 (B) as driven; its pivot is then a world point.
    void SetDriven(int end, bool driven) { driven_[end] = driven; }
    // Moves end 0 (A) or 1 (B) to a new point in its body's centre-of-mass frame.
    void SetPivot(int end, const btVector3& pivot) { pivot_[end] = pivot; }
    // Where a driven end is now and how fast it moves.
    void SetDrivenState(int end, const btVector3& worldPoint, const btVector3& velocity);

    void getInfo1(btConstraintInfo1* info) override;
    void getInfo2(btConstraintInfo2* info) override;
    void setParam(int, btScalar, int) override {}
    btScalar getParam(int, int) const override { return 0; }

private:
    bool Movable(int end) const;

    btVector3 pivot_[2];
    btVector3 drivenVelocity_[2];
    bool driven_[2] = {false, false};
    btVector3 lastDirection_{0, -1, 0};
    btScalar restLength_;
    btScalar solvedLength_;
    btScalar maxPullSpeed_;
};

}  // namespace pl
