#pragma once
// SaveNoticeR: a line on the play screen while progress cannot be saved (a full disk, a profile
// that would not open), gone as soon as saving works again.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/prefs/PrefsStore.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

class SaveNoticeR : public engine::Component {
 public:
  void VisitFields(engine::FieldVisitor& v) override;

  engine::Ref<engine::GameObject> notice;  // shown while there is trouble
  engine::Ref<engine::Text> noticeText;
  std::string noRoomMessage, failingMessage, notOpenMessage;

 protected:
  void Start() override { Show(Trouble()); }
  // The store changes its mind in its own commits, with no event to listen to: a look a frame.
  void Update() override;

 private:
  engine::SaveTrouble Trouble() const;
  void Show(engine::SaveTrouble trouble);

  engine::SaveTrouble shown_ = engine::SaveTrouble::None;
};
