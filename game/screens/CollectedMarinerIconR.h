#pragma once
// CollectedMarinerIconR: the pooled "+" icon that pops up where a creature reached the bag and
// flies into that creature's tile on the bag panel.
#include <functional>
#include <memory>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/resources/Sprite.h"
#include "engine/tween/Tween.h"
#include "foundation/common/RecylableObject.h"

namespace engine {
class RectTransform;
class Graphic;
class UIImage;
}  // namespace engine

class CollectedMarinerIconR : public KeloExtension::RecylableObject {
 public:
  using Finish = std::function<void()>;

  // Shows the picture at its own size; without one the template's size and colour stay.
  void SetImage(std::shared_ptr<engine::Sprite> sprite);
  void SetColor(const engine::Color& color);
  // With the plus sign, from scale 0 at `anchorPos` (inside its parent) to scale 1 in timeScale
  // seconds (out-back); then, plus sign hidden, a straight flight of timeMove seconds to where
  // `target` is; then `finish`, and back to the pool. Runs on real time. A flight cut short
  // (recycled, killed, its object gone) never calls `finish`.
  void PlayGetAnimation(engine::Vector2 anchorPos, engine::Transform* target, Finish finish);
  bool IsFlying() const { return flight_.IsActive(); }

  void OnSpawn() override;
  void Recyle() override;
  void VisitFields(engine::FieldVisitor& v) override;

  engine::Ref<engine::RectTransform> rect;
  engine::Ref<engine::UIImage> avatar;
  engine::Ref<engine::Graphic> plusImage;  // the "+" (a picture or a label)
  float timeMove = 0.5f;
  float timeScale = 0.5f;
  engine::Tween scaleTween;

 protected:
  void OnDestroy() override;

 private:
  void ShowPlus(bool on);

  engine::Tween flight_;
};
