#pragma once
// Transform: placement of a GameObject in its parent's space. Every object has exactly one.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Transform final : public Component {
 public:
  // Local placement.
  const Vector3& LocalPosition() const { return localPosition_; }
  void SetLocalPosition(const Vector3& p);
  const Quaternion& LocalRotation() const { return localRotation_; }
  void SetLocalRotation(const Quaternion& q);
  // Angles are worked out from the quaternion, so they may differ from those that were set while
  // meaning the same rotation.
  Vector3 LocalEulerAngles() const { return math::ToEuler(localRotation_); }
  void SetLocalEulerAngles(const Vector3& degrees) { SetLocalRotation(math::Euler(degrees)); }
  const Vector3& LocalScale() const { return localScale_; }
  void SetLocalScale(const Vector3& s);

  // World placement.
  Vector3 Position() const;
  void SetPosition(const Vector3& p);
  Quaternion Rotation() const;
  void SetRotation(const Quaternion& q);
  Vector3 EulerAngles() const { return math::ToEuler(Rotation()); }
  void SetEulerAngles(const Vector3& degrees) { SetRotation(math::Euler(degrees)); }
  Vector3 LossyScale() const;
  void SetPositionAndRotation(const Vector3& p, const Quaternion& q);

  Vector3 Forward() const { return Rotation() * math::Forward; }
  Vector3 Right() const { return Rotation() * math::Right; }
  Vector3 Up() const { return Rotation() * math::Up; }
  void SetForward(const Vector3& f) { SetRotation(math::LookRotation(f)); }

  const Matrix4& LocalToWorldMatrix() const;
  // Inverted anew on each call; keep the result when converting many points.
  Matrix4 WorldToLocalMatrix() const { return glm::inverse(LocalToWorldMatrix()); }
  Vector3 TransformPoint(const Vector3& p) const;
  Vector3 InverseTransformPoint(const Vector3& p) const;
  // Applies rotation only, so length is kept; TransformVector applies scale as well, and neither
  // adds the position.
  Vector3 TransformDirection(const Vector3& d) const { return Rotation() * d; }
  Vector3 InverseTransformDirection(const Vector3& d) const { return glm::inverse(Rotation()) * d; }
  Vector3 TransformVector(const Vector3& v) const;

  void LookAt(const Vector3& worldTarget, const Vector3& worldUp = math::Up);
  void LookAt(const Transform& target, const Vector3& worldUp = math::Up) { LookAt(target.Position(), worldUp); }
  void Translate(const Vector3& delta, bool worldSpace = false);
  void Rotate(const Vector3& eulerDegrees, bool worldSpace = false);

  // Hierarchy.
  Transform* Parent() const { return parent_; }
  // With worldPositionStays the object keeps its world placement; otherwise its local one.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  size_t ChildCount() const { return children_.size(); }
  // The index is not checked and must be below ChildCount().
  Transform* GetChild(size_t i) const { return children_[i]; }
  // A view of the live list: reparenting or reordering children while iterating over it
  // invalidates the iterators.
  const std::vector<Transform*>& Children() const { return children_; }
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling() { SetSiblingIndex(-1); }
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  Transform* Root();
  bool IsChildOf(const Transform* other) const;
  // Child by name, or by a path of names separated by '/'.
  Transform* Find(std::string_view path) const;

  // Bumped on every change of this transform or an ancestor; cheap change detection.
  uint64_t Version() const;

 private:
  friend class GameObject;
  friend class World;
  void MarkDirty();
  Vector3 localPosition_{0.0f};
  Quaternion localRotation_{1, 0, 0, 0};
  Vector3 localScale_{1.0f};
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  // The world placement, worked out when asked for after a change here or above; the rotation is
  // kept beside the matrix, since crowds and followers ask for it far more often than it changes.
  mutable Matrix4 world_{1.0f};
  mutable Quaternion worldRotation_{1, 0, 0, 0};
  mutable bool dirty_ = true;
  uint64_t version_ = 1;
};

}  // namespace engine
