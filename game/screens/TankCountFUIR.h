#pragma once
// TankCountFUIR: the creature count over a tank, "quantity/total" with the total in the warning
// colour once the tank is full, and a shake when something is refused.
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/resources/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "foundation/follow/TransformFollowerUI.h"

class TankCountFUIR : public KeloExtension::UI::TransformFollowerUI {
 public:
  void SetAvatar(std::shared_ptr<engine::Sprite> avatar);
  // "{quantity}/<color=#{colour}>{total}</color>": white below the total, warningColor from it on.
  void UpdateQuantity(int quantity, int total);
  // Shakes the text for 0.5 s; calls during a shake are ignored.
  void PlayWarningEffect();
  bool IsPlayingWarning() const { return isPlayingWarning; }

  // A colour as eight hexadecimal digits, red, green, blue and alpha ("FF8000FF").
  static std::string ToHexRGBA(const engine::Color& color);

  void VisitFields(engine::FieldVisitor& v) override;

  engine::Ref<engine::UIImage> avatarImage;
  engine::Ref<engine::Text> quantityText;
  engine::Color warningColor{1, 0.2f, 0.2f, 1};

  // A widget put back in its pool while it shook comes out of it again at rest.
  void OnSpawn() override;

 private:
  bool isPlayingWarning = false;
  engine::Tween warningTween_;
};
