/*
 * Swaps the picture of a mood icon, using the enum value as an index into a serialized sprite
 * list.
 */
#include "game/screens/EmojiUIR.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"

ENGINE_COMPONENT(EmojiUIR);

void EmojiUIR::VisitFields(engine::FieldVisitor& v) {
  TransformFollowerUI::VisitFields(v);
  engine::Field(v, "emojiImage", emojiImage);
  engine::Field(v, "emojiSprites", emojiSprites);
}

void EmojiUIR::SetEmoji(EmojiType type) {
  const auto i = static_cast<size_t>(type);
  // The cast to size_t turns a negative value into a huge one, so this single bound covers both
  // ends.
  if (!emojiImage || i >= emojiSprites.size()) {
    engine::Log::Warning("[EmojiUIR] " + gameObject()->Path() + ": no image or no sprite for emoji " +
                         std::to_string(static_cast<int>(type)));
    return;
  }
  emojiImage->SetSprite(emojiSprites[i].Shared());
}
