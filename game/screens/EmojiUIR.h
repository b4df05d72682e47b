#pragma once
// EmojiUIR: a mood icon over a character.
#include <vector>

#include "engine/core/Reflect.h"
#include "engine/core/Ref.h"
#include "engine/resources/Sprite.h"
#include "engine/ui/UIImage.h"
#include "foundation/follow/TransformFollowerUI.h"

enum class EmojiType { Happy = 0, NeedCash = 1, Stolen = 2 };

class EmojiUIR : public KeloExtension::UI::TransformFollowerUI {
 public:
  // The sprite listed for that type; nothing changes (one log line) when the list lacks it.
  void SetEmoji(EmojiType type);

  void VisitFields(engine::FieldVisitor& v) override;

  engine::Ref<engine::UIImage> emojiImage;
  std::vector<engine::AssetRef<engine::Sprite>> emojiSprites;  // indexed by EmojiType
};
