#pragma once
// Hack: the mini game's debug panel, shown only while the game manager cheats. One button opens
// the win screen at once, the other reloads the scene for a new board; the text box takes a
// level number.
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class InputField;
}  // namespace engine

class MinigameManager;
class ReadLevelData;

class Hack : public engine::Component {
 public:
  void VisitFields(engine::FieldVisitor& v) override;

  // The text box read as a whole number; anything else is reported and gives nothing.
  std::optional<int> GetInputFieldValue() const;
  void OpenWin();
  void ReloadLevel();

  engine::Ref<engine::InputField> LevelInput;
  engine::Ref<MinigameManager> Manager;
  engine::Ref<engine::Button> UpdateLevelButton;
  engine::Ref<ReadLevelData> readLevelData;
  engine::Ref<engine::Button> WinButton;

 protected:
  void Start() override;

 private:
  engine::Subscription win_, update_, edited_;
};
