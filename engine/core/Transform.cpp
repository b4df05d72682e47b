/*
 * Keeps each object's placement relative to its parent and works out the world matrix and rotation
 * only when they are asked for. Setters write local values and mark the subtree dirty; world
 * setters first convert through the parent, and world getters clean the chain of parents before
 * the node itself. Reparenting relinks the tree, may rebuild the local values, and then has the
 * World activate or deactivate the moved object.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <atomic>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

// One counter serves all transforms, so a change gets a number above all earlier ones. With a
// counter per node, a child going from 3 to 4 under a parent at 9 would leave the maximum in
// Version() at 9, and the change would go unseen.
static std::atomic<uint64_t> g_transformVersion{1};

void Transform::MarkDirty() {
  // The version moves even if the node is dirty already, or Version() would miss this change;
  // descendants need no new number, since Version() looks up through the parents.
  version_ = ++g_transformVersion;
  if (dirty_) return;  // a dirty node's descendants are dirty already
  dirty_ = true;
  for (Transform* c : children_) c->MarkDirty();
}

uint64_t Transform::Version() const {
  uint64_t v = version_;
  for (const Transform* p = parent_; p; p = p->parent_) v = std::max(v, p->version_);
  return v;
}

void Transform::SetLocalPosition(const Vector3& p) {
  localPosition_ = p;
  MarkDirty();
}
void Transform::SetLocalRotation(const Quaternion& q) {
  localRotation_ = glm::normalize(q);
  MarkDirty();
}
void Transform::SetLocalScale(const Vector3& s) {
  localScale_ = s;
  MarkDirty();
}

const Matrix4& Transform::LocalToWorldMatrix() const {
  if (dirty_) {
    Matrix4 local = glm::translate(Matrix4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                    glm::scale(Matrix4(1.0f), localScale_);
    // Cleaning the parent first keeps the rule MarkDirty relies on: no clean node sits below a
    // dirty one.
    world_ = parent_ ? parent_->LocalToWorldMatrix() * local : local;
    worldRotation_ = parent_ ? parent_->worldRotation_ * localRotation_ : localRotation_;  // the parent is clean now
    dirty_ = false;
  }
  return world_;
}

Vector3 Transform::Position() const { return Vector3(LocalToWorldMatrix()[3]); }

void Transform::SetPosition(const Vector3& p) {
  SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

Quaternion Transform::Rotation() const {
  // Called for its side effect of bringing worldRotation_ up to date.
  LocalToWorldMatrix();
  return worldRotation_;
}

void Transform::SetRotation(const Quaternion& q) {
  SetLocalRotation(parent_ ? glm::inverse(parent_->Rotation()) * q : q);
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
  SetPosition(p);
  SetRotation(q);
}

// Multiplies per axis up the chain and ignores rotation: parent (2, 2, 2) with local (0.5, 1, 3)
// gives (1, 2, 6).
Vector3 Transform::LossyScale() const { return parent_ ? parent_->LossyScale() * localScale_ : localScale_; }

Vector3 Transform::TransformPoint(const Vector3& p) const { return Vector3(LocalToWorldMatrix() * Vector4(p, 1.0f)); }
Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
  return Vector3(glm::inverse(LocalToWorldMatrix()) * Vector4(p, 1.0f));
}
Vector3 Transform::TransformVector(const Vector3& v) const { return Vector3(LocalToWorldMatrix() * Vector4(v, 0.0f)); }

void Transform::LookAt(const Vector3& target, const Vector3& up) {
  const Vector3 d = target - Position();
  if (glm::dot(d, d) < 1e-12f) return;
  SetRotation(math::LookRotation(d, up));
}

void Transform::Translate(const Vector3& delta, bool worldSpace) {
  // A local delta is turned by the rotation but not scaled, so its length stays in world units.
  SetPosition(Position() + (worldSpace ? delta : TransformDirection(delta)));
}

void Transform::Rotate(const Vector3& euler, bool worldSpace) {
  if (worldSpace) SetRotation(math::Euler(euler) * Rotation());
  else SetLocalRotation(localRotation_ * math::Euler(euler));
}

bool Transform::IsChildOf(const Transform* other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == other) return true;
  return false;
}

Transform* Transform::Root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  // IsChildOf counts the node itself, so this also refuses parent == this.
  if (parent && parent->IsChildOf(this)) {
    Log::Error("[Transform] Cannot parent " + gameObject()->Path() + " under its own descendant");
    return;
  }
  GameObject* g = gameObject();
  const int oldScene = g->Scene();
  // The world placement has to be read before the parent link changes.
  const Vector3 worldPos = Position();
  const Quaternion worldRot = Rotation();
  const Vector3 worldScale = LossyScale();

  if (parent_) std::erase(parent_->children_, this);
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  else g->scene_ = oldScene;

  if (worldPositionStays) {
    if (parent_) {
      localPosition_ = parent_->InverseTransformPoint(worldPos);
      localRotation_ = glm::normalize(glm::inverse(parent_->Rotation()) * worldRot);
      const Vector3 ps = parent_->LossyScale();
      // World scale 6 under a parent scale of 2 gives local 3; an axis the parent flattens to 0
      // gets 0 instead of a division by zero.
      localScale_ = Vector3(ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0,
                            ps.z != 0 ? worldScale.z / ps.z : 0);
    } else {
      localPosition_ = worldPos;
      localRotation_ = worldRot;
      localScale_ = worldScale;
    }
  }
  dirty_ = false;  // force the walk below to reach every descendant
  MarkDirty();

  // Moving under an inactive parent deactivates, and the reverse.
  const bool was = g->ActiveInHierarchy();
  std::vector<GameObject*> changed;
  g->RefreshActive(g->ParentActive(), &changed);
  if (!changed.empty()) {
    if (was) g->world().Deactivate(*g);
    else g->world().Activate(*g);
  }
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return 0;
  auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
  return static_cast<int>(it - parent_->children_.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& v = parent_->children_;
  std::erase(v, this);
  // The index counts after removal: in A, B, C, moving A to 1 gives B, A, C. Negative or too large
  // means last, which SetAsLastSibling uses.
  if (index < 0 || index >= static_cast<int>(v.size())) v.push_back(this);
  else v.insert(v.begin() + index, this);
}

// Takes the first child with a matching name at each level and never backtracks to a later sibling
// of the same name. An empty path returns this transform.
Transform* Transform::Find(std::string_view path) const {
  const Transform* t = this;
  while (!path.empty()) {
    const size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* c : t->children_)
      if (c->gameObject()->name() == part) {
        next = c;
        break;
      }
    if (!next) return nullptr;
    t = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Transform*>(t);
}

}  // namespace engine
