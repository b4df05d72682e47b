#pragma once
// LevelUpGUIR: the popup that greets a new level with the creature of the tank just bought; when
// it closes it hands over to the day's reward if one waits, else may offer more of that creature
// for the new tank.
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "foundation/gui/BaseGUI.h"

namespace engine {
class Text;
class UIImage;
}  // namespace engine
class MarinerDataR;

class LevelUpGUIR : public KeloExtension::GUI::BasePopupGUI {
 public:
  void VisitFields(engine::FieldVisitor& v) override;
  // Parameters: the new level (int), then the creature (MarinerDataR*).
  void Open(const KeloExtension::GUI::GuiParams* initParams) override;
  void Close() override;

  int Level() const { return level_; }

  engine::Ref<engine::Text> levelText, fishPriceText, fishNameText;
  engine::Ref<engine::UIImage> fishIconImage;
  MarinerDataR* currentData = nullptr;  // catalog records live as long as the game

  // Raised when the more-fish offer made on closing has finished, with the creature.
  static inline engine::Event<MarinerDataR*> OnClosedCallback;

 private:
  int level_ = 0;
  bool open_ = false;
};
