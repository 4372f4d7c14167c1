#pragma once
// Position, rotation and scale relative to the parent, with an ordered list of children.
#include <string_view>
#include <vector>

#include "base/MathUtil.h"
#include "scene/Component.h"

namespace pl {

class Transform : public Component {
    PL_COMPONENT(Transform)
public:
    // Local pose.
    Vec3 localPosition() const { return localPosition_; }
    Quat localRotation() const { return localRotation_; }
    Vec3 localScale() const { return localScale_; }
    Vec3 localEulerAngles() const { return QuatToEuler(localRotation_); }
    void SetLocalPosition(const Vec3& p);
    void SetLocalRotation(const Quat& q);
    void SetLocalEulerAngles(const Vec3& deg) { SetLocalRotation(EulerToQuat(deg)); }
    void SetLocalScale(const Vec3& s);

    // World pose.
    Vec3 position() const;
    Quat rotation() const;
    Vec3 eulerAngles() const { return QuatToEuler(rotation()); }
    Vec3 lossyScale() const;
    void SetPosition(const Vec3& p);
    void SetRotation(const Quat& q);
    void SetEulerAngles(const Vec3& deg) { SetRotation(EulerToQuat(deg)); }
    // Sets position and rotation at once (what a physics body writes back).
    void SetPositionAndRotation(const Vec3& p, const Quat& q);

    Mat4 localToWorldMatrix() const;
    Mat4 worldToLocalMatrix() const;
    Vec3 TransformPoint(const Vec3& p) const;
    Vec3 InverseTransformPoint(const Vec3& p) const;
    Vec3 TransformDirection(const Vec3& d) const;
    Vec3 InverseTransformDirection(const Vec3& d) const;
    Vec3 forward() const { return TransformDirection({0, 0, 1}); }
    Vec3 up() const { return TransformDirection({0, 1, 0}); }
    Vec3 right() const { return TransformDirection({1, 0, 0}); }
    void Translate(const Vec3& worldDelta) { SetPosition(position() + worldDelta); }
    void Rotate(const Vec3& localEulerDeg);
    void LookAt(const Vec3& worldTarget, const Vec3& worldUp = {0, 1, 0});

    // Hierarchy.
    Transform* parent() const { return parent_; }
    // Re-parents; with worldPositionStays the world pose is kept, else the local pose.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    // Direct child by name, or a path of names separated by '/'.
    Transform* Find(std::string_view path) const;
    Transform* root();
    bool IsChildOf(const Transform* other) const;

    // Increments whenever this transform or an ancestor moves (cache key for dependants).
    uint64_t version() const;

    void Describe(Reflect& r) override;

private:
    friend class GameObject;
    friend class World;
    void MarkDirty();
    void DetachFromParent();

    Vec3 localPosition_{0};
    Quat localRotation_{1, 0, 0, 0};
    Vec3 localScale_{1};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    mutable Mat4 world_{1};
    mutable bool worldDirty_ = true;
    uint64_t version_ = 0;
};

}  // namespace pl
