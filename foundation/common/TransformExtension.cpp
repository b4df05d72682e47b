/*
 * Helpers over a transform: they set one axis of its position, scale or angles, lay its children
 * out in a row, search the hierarchy below it, and pick or test points around it. The row sorters
 * go through Sort, which takes its first offset from GetStartPosBySortMode. The searches share two
 * walkers, one going level by level for a single match, the other branch by branch for a full
 * list. No state is kept here between calls.
 */
#include "foundation/common/TransformExtension.h"

#include <deque>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace KeloExtension::TransformExtension {

namespace {
// Takes the vector by value, so the setters below read the whole vector, change one axis of the
// copy and write it back.
template <int Axis>
Vector3 With(Vector3 v, float value) {
  v[Axis] = value;
  return v;
}
}  // namespace

void SetXPos(Transform* t, float v) { t->SetPosition(With<0>(t->Position(), v)); }
void SetYPos(Transform* t, float v) { t->SetPosition(With<1>(t->Position(), v)); }
void SetZPos(Transform* t, float v) { t->SetPosition(With<2>(t->Position(), v)); }
void SetXLocalPos(Transform* t, float v) { t->SetLocalPosition(With<0>(t->LocalPosition(), v)); }
void SetYLocalPos(Transform* t, float v) { t->SetLocalPosition(With<1>(t->LocalPosition(), v)); }
void SetZLocalPos(Transform* t, float v) { t->SetLocalPosition(With<2>(t->LocalPosition(), v)); }
void SetXLocalScale(Transform* t, float v) { t->SetLocalScale(With<0>(t->LocalScale(), v)); }
void SetYLocalScale(Transform* t, float v) { t->SetLocalScale(With<1>(t->LocalScale(), v)); }
void SetZLocalScale(Transform* t, float v) { t->SetLocalScale(With<2>(t->LocalScale(), v)); }
void SetXEulerAngle(Transform* t, float v) { t->SetEulerAngles(With<0>(t->EulerAngles(), v)); }
void SetYEulerAngle(Transform* t, float v) { t->SetEulerAngles(With<1>(t->EulerAngles(), v)); }
void SetZEulerAngle(Transform* t, float v) { t->SetEulerAngles(With<2>(t->EulerAngles(), v)); }
void SetXLocalEulerAngle(Transform* t, float v) { t->SetLocalEulerAngles(With<0>(t->LocalEulerAngles(), v)); }
void SetYLocalEulerAngle(Transform* t, float v) { t->SetLocalEulerAngles(With<1>(t->LocalEulerAngles(), v)); }
void SetZLocalEulerAngle(Transform* t, float v) { t->SetLocalEulerAngles(With<2>(t->LocalEulerAngles(), v)); }

// For 4 children 2 apart, First starts at 0, Middle at -3 (giving -3, -1, 1, 3) and Last at -6
// (ending at 0).
float GetStartPosBySortMode(SortAnchor mode, int count, float distance) {
  switch (mode) {
    case SortAnchor::First: return 0.0f;
    case SortAnchor::Middle: return (1 - count) * distance * 0.5f;
    case SortAnchor::Last: return (1 - count) * distance;
  }
  // Reached only by a value outside the enum, such as a cast integer; it then acts like First.
  return 0.0f;
}

// Walks a copy of the child list, so a callback may reorder or reparent children without upsetting
// the loop.
void Sort(Transform* parent, SortAnchor mode, float distance, const std::function<void(Transform*, float)>& callback) {
  const std::vector<Transform*> kids = ChildsList(parent);
  const float start = GetStartPosBySortMode(mode, static_cast<int>(kids.size()), distance);
  for (size_t i = 0; i < kids.size(); ++i) callback(kids[i], start + static_cast<float>(i) * distance);
}

void SortChildByX(Transform* p, SortAnchor m, float d) { Sort(p, m, d, [](Transform* c, float v) { SetXLocalPos(c, v); }); }
void SortChildByY(Transform* p, SortAnchor m, float d) { Sort(p, m, d, [](Transform* c, float v) { SetYLocalPos(c, v); }); }
void SortChildByZ(Transform* p, SortAnchor m, float d) { Sort(p, m, d, [](Transform* c, float v) { SetZLocalPos(c, v); }); }

std::deque<Transform*> ChildsQueue(const Transform* t) { return {t->Children().begin(), t->Children().end()}; }

std::vector<Transform*> ChildsList(const Transform* t) { return t->Children(); }

namespace {
// The root itself is never tested. The shallowest match wins, and within a level the earlier in
// child order; null when nothing matches.
Transform* BreadthFirst(const Transform* root, const std::function<bool(Transform*)>& match) {
  std::deque<Transform*> queue(root->Children().begin(), root->Children().end());
  while (!queue.empty()) {
    Transform* t = queue.front();
    queue.pop_front();
    if (match(t)) return t;
    for (Transform* c : t->Children()) queue.push_back(c);
  }
  return nullptr;
}
// Adds a parent before its descendants, and a whole branch before the next sibling.
void DepthFirst(const Transform* root, std::string_view tag, std::vector<Transform*>& out) {
  for (Transform* c : root->Children()) {
    if (c->gameObject()->CompareTag(tag)) out.push_back(c);
    DepthFirst(c, tag, out);
  }
}
}  // namespace

Transform* FindObjectByName(const Transform* root, std::string_view name) {
  return BreadthFirst(root, [&](Transform* t) { return t->gameObject()->name() == name; });
}
Transform* FindObjectByNameContain(const Transform* root, std::string_view text) {
  return BreadthFirst(root, [&](Transform* t) { return t->gameObject()->name().find(text) != std::string::npos; });
}
Transform* FindObjectWithTag(const Transform* root, std::string_view tag) {
  return BreadthFirst(root, [&](Transform* t) { return t->gameObject()->CompareTag(tag); });
}
// The first entry can differ from FindObjectWithTag: with a tagged grandchild under the first
// child and a tagged second child, this lists the grandchild first, while the other returns the
// second child.
std::vector<Transform*> FindTransformsWithTag(const Transform* root, std::string_view tag) {
  std::vector<Transform*> out;
  DepthFirst(root, tag, out);
  return out;
}

std::vector<engine::GameObject*> FindObjectsWithTag(const Transform* root, std::string_view tag) {
  std::vector<engine::GameObject*> out;
  for (Transform* t : FindTransformsWithTag(root, tag)) out.push_back(t->gameObject());
  return out;
}

// The point lies at distance range, not nearer: world forward is turned by whole-degree random
// angles, ignoring the transform's own rotation. An unused axis keeps angle 0, so useY alone gives
// a point on the level circle.
Vector3 GetRandomPositionInSphere(const Transform* t, float range, bool useX, bool useY, bool useZ) {
  engine::Random& rnd = engine::World::Get().random;
  const float x = useX ? static_cast<float>(rnd.Range(0, 360)) : 0.0f;
  const float y = useY ? static_cast<float>(rnd.Range(0, 360)) : 0.0f;
  const float z = useZ ? static_cast<float>(rnd.Range(0, 360)) : 0.0f;
  return t->Position() + engine::math::Euler(x, y, z) * engine::math::Forward * range;
}

// Compares squares to avoid a root; a point exactly at range counts as inside, and a range of -3
// acts like 3.
bool IsInRange(const Transform* t, const Vector3& target, float range) {
  const Vector3 d = t->Position() - target;
  return glm::dot(d, d) <= range * range;
}

}  // namespace KeloExtension::TransformExtension

#include "foundation/common/NavAreaExtension.h"

namespace KeloExtension::TransformExtension {
// The namespace qualifier matters: without it the call would resolve to this same function and
// recurse forever.
float TotalNavAreaPathMagnitude(const Transform* t, const Vector3& destination) {
  return NavAreaExtension::TotalNavAreaPathMagnitude(t, destination);
}
}  // namespace KeloExtension::TransformExtension
