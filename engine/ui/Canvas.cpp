/*
 * Ties a canvas to its world's canvas system while it is enabled, and works out how big its units
 * are on the screen. The scale comes from the scaler on the root canvas, and both the root's size
 * and its placement build on it: one divides the screen by it, the other writes it into the
 * Transform. Nested canvases take scale and pixels per unit from the root, and the sorting order
 * too unless they override it.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/RectTransform.h"

namespace engine {

ENGINE_COMPONENT(Canvas);

void Canvas::VisitFields(FieldVisitor& v) {
  Field(v, "renderMode", renderMode);
  Field(v, "sortingOrder", sortingOrder);
  Field(v, "overrideSorting", overrideSorting);
  Field(v, "pixelPerfect", pixelPerfect);
}

void Canvas::Awake() {
  RectTransform::Ensure(*gameObject());
  CanvasSystem::Of(world());
}

void Canvas::OnEnable() {
  CanvasSystem::Of(world()).Register(this);
  CanvasSystem::Of(world()).Watch(this);
  PlaceOnScreen();  // so that widgets made before the first layout pass already sit right
}

void Canvas::OnDisable() {
  // Looks the system up instead of calling Of, which would create a new one just to leave it.
  if (auto* cs = world().GetService<CanvasSystem>()) {
    cs->Unregister(this);
    cs->Unwatch(this);
  }
}

bool Canvas::IsRootCanvas() const {
  const Transform* p = transform()->Parent();
  // Only the direct parent counts: a canvas under a plain object without a RectTransform is still
  // a root and covers the screen.
  return !p || !p->gameObject()->GetComponent<RectTransform>();
}

Canvas* Canvas::RootCanvas() {
  Canvas* root = this;
  // Climbs to the very top without stopping at the first canvas found, so the outermost one wins.
  for (Transform* t = transform()->Parent(); t; t = t->Parent())
    if (auto* c = t->gameObject()->GetComponent<Canvas>()) root = c;
  return root;
}

float Canvas::ScaleFactor() const {
  const Canvas* root = IsRootCanvas() ? this : const_cast<Canvas*>(this)->RootCanvas();
  const auto* rt = root->GetComponent<RectTransform>();
  const CanvasScaler* scaler = rt ? rt->Parts().scaler : root->GetComponent<CanvasScaler>();
  if (!scaler || !scaler->enabled() || !root->IsScreenSpace()) return 1;
  const Screen& s = root->world().screen;
  // Holds the inputs the last scale came from, so repeated calls cost a comparison. The default
  // width of -1 matches no real screen, which forces the first calculation.
  const ScaleKey key{s.width, s.height, s.dpi, scaler, scaler->uiScaleMode, scaler->scaleFactor,
                     scaler->matchWidthOrHeight, scaler->referenceResolution, scaler->screenMatchMode};
  if (!(key == scaleKey_)) {
    scale_ = scaler->ScaleFor({static_cast<float>(s.width), static_cast<float>(s.height)}, s.dpi);
    scaleKey_ = key;
  }
  return scale_;
}

float Canvas::ReferencePixelsPerUnit() const {
  const Canvas* root = const_cast<Canvas*>(this)->RootCanvas();
  const auto* scaler = root->GetComponent<CanvasScaler>();
  return scaler && scaler->enabled() ? scaler->referencePixelsPerUnit : 100;
}

Vector2 Canvas::RootSize() const {
  if (!IsScreenSpace()) {
    const auto* r = GetComponent<RectTransform>();
    return r ? r->SizeDelta() : Vector2{0, 0};
  }
  const Screen& s = world().screen;
  // A 1920 by 1080 screen at scale 2 gives a root of 960 by 540 units.
  return Vector2{static_cast<float>(s.width), static_cast<float>(s.height)} / ScaleFactor();
}

int Canvas::EffectiveSortingOrder() {
  if (IsRootCanvas() || overrideSorting) return sortingOrder;
  return RootCanvas()->sortingOrder;
}

void Canvas::PlaceOnScreen() {
  if (!IsRootCanvas() || !IsScreenSpace()) return;
  Transform* t = transform();
  auto* rt = GetComponent<RectTransform>();
  // The position set below is the middle of the screen, so the pivot must be the middle of the
  // rectangle for the two to line up.
  if (rt && rt->Pivot() != Vector2(0.5f, 0.5f)) rt->SetPivot({0.5f, 0.5f});
  const Screen& s = world().screen;
  const Vector3 centre{s.width * 0.5f, s.height * 0.5f, 0};
  const float k = ScaleFactor();
  // Only touch the Transform when it is off, so that an idle canvas stays clean.
  auto off = [](const Vector3& a, const Vector3& b) { return glm::any(glm::greaterThan(glm::abs(a - b), Vector3(1e-4f))); };
  if (off(t->Position(), centre)) t->SetPosition(centre);
  if (math::Angle(t->Rotation(), Quaternion(1, 0, 0, 0)) > 1e-3f) t->SetRotation(Quaternion(1, 0, 0, 0));
  Vector3 scale{k, k, k};
  // The world scale has to come out as k, so the parent's scale is divided out: k of 3 under a
  // parent scaled by 2 gives a local scale of 1.5.
  if (Transform* p = t->Parent()) scale /= p->LossyScale();
  if (off(t->LocalScale(), scale)) t->SetLocalScale(scale);
}

}  // namespace engine
