/*
 * Fills a price row's picture and text; an unset reference is skipped and the row still returned,
 * so a chain of calls goes on.
 */
#include "game/screens/RequirementItemR.h"

#include "engine/core/Registry.h"

ENGINE_COMPONENT(RequirementItemR);

void RequirementItemR::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "iconImage", iconImage);
  engine::Field(v, "orderText", orderText);
}

RequirementItemR* RequirementItemR::SetIcon(std::shared_ptr<engine::Sprite> icon) {
  if (iconImage) iconImage->SetSprite(std::move(icon));
  return this;
}

RequirementItemR* RequirementItemR::SetText(const std::string& text) {
  if (orderText) orderText->SetText(text);
  return this;
}
