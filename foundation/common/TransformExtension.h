#pragma once
// TransformExtension: one-axis setters, child sorting and searches on transforms.
#include <deque>
#include <functional>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "foundation/common/SortAnchor.h"

namespace KeloExtension::TransformExtension {

using engine::Transform;
using engine::Vector3;

void SetXPos(Transform* t, float v);
void SetYPos(Transform* t, float v);
void SetZPos(Transform* t, float v);
void SetXLocalPos(Transform* t, float v);
void SetYLocalPos(Transform* t, float v);
void SetZLocalPos(Transform* t, float v);
void SetXLocalScale(Transform* t, float v);
void SetYLocalScale(Transform* t, float v);
void SetZLocalScale(Transform* t, float v);
void SetXEulerAngle(Transform* t, float v);
void SetYEulerAngle(Transform* t, float v);
void SetZEulerAngle(Transform* t, float v);
void SetXLocalEulerAngle(Transform* t, float v);
void SetYLocalEulerAngle(Transform* t, float v);
void SetZLocalEulerAngle(Transform* t, float v);

// The first value of a row of `totalChildCount` spaced `distance` apart.
float GetStartPosBySortMode(SortAnchor mode, int totalChildCount, float distance);
// Calls back each direct child, in order, with start + index * distance.
void Sort(Transform* parent, SortAnchor mode, float distance, const std::function<void(Transform*, float)>& callback);
void SortChildByX(Transform* parent, SortAnchor mode, float distance);
void SortChildByY(Transform* parent, SortAnchor mode, float distance);
void SortChildByZ(Transform* parent, SortAnchor mode, float distance);

// The direct children, in order.
std::deque<Transform*> ChildsQueue(const Transform* t);
std::vector<Transform*> ChildsList(const Transform* t);
// Breadth-first over the descendants (not the root), children in order.
Transform* FindObjectByName(const Transform* root, std::string_view name);
Transform* FindObjectByNameContain(const Transform* root, std::string_view text);
Transform* FindObjectWithTag(const Transform* root, std::string_view tag);
// Depth-first, each child before its own children.
std::vector<Transform*> FindTransformsWithTag(const Transform* root, std::string_view tag);
std::vector<engine::GameObject*> FindObjectsWithTag(const Transform* root, std::string_view tag);

Vector3 GetRandomPositionInSphere(const Transform* t, float range, bool useX, bool useY, bool useZ);
bool IsInRange(const Transform* t, const Vector3& target, float range);

}  // namespace KeloExtension::TransformExtension

namespace KeloExtension::TransformExtension {
// The length of the navigation path from the transform to `destination` (0 without a path).
float TotalNavAreaPathMagnitude(const engine::Transform* t, const engine::Vector3& destination);
}  // namespace KeloExtension::TransformExtension
