#pragma once
// FishLockWorldR: the lock badge over a creature whose kind the player may not catch yet; shows
// the level from which it can be caught.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/TextMesh.h"

class FishLockWorldR : public engine::Component {
 public:
  // Shows the badge with the level formatted "{0}".
  void Show(int lockLevel);
  void Hide();
  bool IsShown() const { return shown_; }
  const std::string& LevelText() const { return levelText_; }

  void VisitFields(engine::FieldVisitor& v) override;

  // What is shown while the badge is up (this object when empty).
  engine::Ref<engine::GameObject> badge;
  // The world text that shows the level, if any.
  engine::Ref<engine::TextMesh> levelText;

 private:
  bool shown_ = false;
  std::string levelText_;
};
