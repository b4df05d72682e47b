/*
 * Writes a tank's count as rich text and shakes it on demand. UpdateQuantity rebuilds the whole
 * string on each call, while isPlayingWarning bars a second shake until the first one's completion
 * callback lowers it.
 */
#include "game/screens/TankCountFUIR.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/tween/Tweens.h"

ENGINE_COMPONENT(TankCountFUIR);

void TankCountFUIR::VisitFields(engine::FieldVisitor& v) {
  TransformFollowerUI::VisitFields(v);
  engine::Field(v, "avatarImage", avatarImage);
  engine::Field(v, "quantityText", quantityText);
  engine::Field(v, "warningColor", warningColor);
}

void TankCountFUIR::OnSpawn() {
  TransformFollowerUI::OnSpawn();
  // A widget parked mid-shake comes back calm.
  warningTween_.Kill();
  // A killed tween does not run its completion, so the flag is lowered by hand; left up, it would
  // block every later shake.
  isPlayingWarning = false;
}

std::string TankCountFUIR::ToHexRGBA(const engine::Color& c) {
  // Clamping first keeps each channel to two digits: 0.2 gives 51, written 33, and 1.7 is cut to 1
  // and gives FF.
  const auto byte = [](float f) { return static_cast<unsigned>(std::lround(std::clamp(f, 0.0f, 1.0f) * 255.0f)); };
  // Eight digits and the terminating null.
  char buf[9];
  std::snprintf(buf, sizeof buf, "%02X%02X%02X%02X", byte(c.r), byte(c.g), byte(c.b), byte(c.a));
  return buf;
}

void TankCountFUIR::SetAvatar(std::shared_ptr<engine::Sprite> avatar) {
  if (avatarImage) avatarImage->SetSprite(std::move(avatar));
}

void TankCountFUIR::UpdateQuantity(int quantity, int total) {
  if (!quantityText) {
    engine::Log::Warning("[TankCountFUIR] " + gameObject()->Path() + ": no quantityText");
    return;
  }
  // At 4 of 5 the total is white; at 5 of 5 the default warningColor gives FF3333FF.
  const std::string colour = quantity < total ? std::string("FFFFFF") : ToHexRGBA(warningColor);
  quantityText->SetText(std::to_string(quantity) + "/<color=#" + colour + ">" + std::to_string(total) + "</color>");
}

void TankCountFUIR::PlayWarningEffect() {
  if (isPlayingWarning || !quantityText) return;
  isPlayingWarning = true;
  warningTween_ = engine::Tweens::ShakePosition(quantityText->transform(), 0.5f, 10.0f, 10, 90.0f, true)
                      .OnComplete([this] { isPlayingWarning = false; });
}
