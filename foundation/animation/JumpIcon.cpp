/*
 * Shows a given sprite on a pooled icon, setting the sprite before the size because the size is
 * taken from it.
 */
#include "foundation/animation/JumpIcon.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/ui/UIImage.h"

namespace KeloExtension::Animation {

ENGINE_COMPONENT(JumpIcon);

void JumpIcon::VisitFields(engine::FieldVisitor& v) {
  RecylableObject::VisitFields(v);
  engine::Field(v, "iconImage", iconImage);
}

void JumpIcon::SetIcon(std::shared_ptr<engine::Sprite> sprite) {
  // An unset iconImage is looked up on this object; without one, SetIcon does nothing.
  if (!iconImage) iconImage = GetComponent<engine::UIImage>();
  if (!iconImage) return;
  iconImage->SetSprite(std::move(sprite));
  iconImage->SetNativeSize();
}

}  // namespace KeloExtension::Animation
