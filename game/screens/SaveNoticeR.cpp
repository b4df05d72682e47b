/*
 * Polls the save store's state each frame and turns it into a message on screen. Update calls Show
 * only when the state differs from shown_, so text and visibility are touched on changes alone.
 */
#include "game/screens/SaveNoticeR.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"

ENGINE_COMPONENT(SaveNoticeR);

void SaveNoticeR::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "notice", notice);
  engine::Field(v, "noticeText", noticeText);
  engine::Field(v, "noRoomMessage", noRoomMessage);
  engine::Field(v, "failingMessage", failingMessage);
  engine::Field(v, "notOpenMessage", notOpenMessage);
}

engine::SaveTrouble SaveNoticeR::Trouble() const {
  const engine::PrefsStore* store = world().GetService<engine::PrefsStore>();
  // A world without a store counts as NotOpen, so the player is still told.
  return store ? store->Trouble() : engine::SaveTrouble::NotOpen;
}

void SaveNoticeR::Update() {
  if (const engine::SaveTrouble now = Trouble(); now != shown_) Show(now);
}

void SaveNoticeR::Show(engine::SaveTrouble trouble) {
  shown_ = trouble;
  // Stays null for None, which hides the notice below; the old text remains in the hidden label.
  const std::string* message = nullptr;
  switch (trouble) {
    case engine::SaveTrouble::None: break;
    case engine::SaveTrouble::NoRoom: message = &noRoomMessage; break;
    case engine::SaveTrouble::Failing: message = &failingMessage; break;
    case engine::SaveTrouble::NotOpen: message = &notOpenMessage; break;
  }
  if (noticeText && message) noticeText->SetText(*message);
  if (notice) notice->SetActive(message != nullptr);
}
