#pragma once
// RequirementItemR: one row of a price bubble, an icon and what is still owed.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/resources/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"

class RequirementItemR : public engine::Component {
 public:
  // Both return the row, so they chain.
  RequirementItemR* SetIcon(std::shared_ptr<engine::Sprite> icon);
  RequirementItemR* SetText(const std::string& text);

  void VisitFields(engine::FieldVisitor& v) override;

  engine::Ref<engine::UIImage> iconImage;
  engine::Ref<engine::Text> orderText;
};
