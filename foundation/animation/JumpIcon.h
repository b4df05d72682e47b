#pragma once
// JumpIcon: one pooled picture that GetPointBar sends flying into its destination.
#include <memory>

#include "engine/core/Ref.h"
#include "engine/resources/Sprite.h"
#include "foundation/common/RecylableObject.h"

namespace engine {
class UIImage;
}

namespace KeloExtension::Animation {

class JumpIcon : public RecylableObject {
 public:
  void VisitFields(engine::FieldVisitor& v) override;
  // Shows the sprite at its own pixel size.
  void SetIcon(std::shared_ptr<engine::Sprite> sprite);

  engine::Ref<engine::UIImage> iconImage;
};

}  // namespace KeloExtension::Animation
