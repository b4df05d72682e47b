#pragma once
// GamePlayMiniGameGUI: the mini game's play screen: the back button that returns to the
// aquarium without a repair, and a line for a board that could not be read.
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "foundation/gui/BaseGUI.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

class GamePlayMiniGameGUI : public KeloExtension::GUI::BaseGUI {
 public:
  void VisitFields(engine::FieldVisitor& v) override;
  void SetBackEnabled(bool on);
  void ShowMessage(const std::string& text);
  void BackToGame();

  engine::Ref<engine::Button> BackToGameButton;
  engine::Ref<engine::Text> messageText;

 protected:
  void SetUp() override;

 private:
  engine::Subscription back_;
};
