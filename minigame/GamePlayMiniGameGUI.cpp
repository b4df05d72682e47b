#include "minigame/GamePlayMiniGameGUI.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/flow/Constants.h"
#include "game/flow/LoadingGUIR.h"

ENGINE_COMPONENT(GamePlayMiniGameGUI);

void GamePlayMiniGameGUI::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "BackToGameButton", BackToGameButton);
  engine::Field(v, "messageText", messageText);
}

void GamePlayMiniGameGUI::SetUp() {
  BaseGUI::SetUp();
  if (engine::Button* b = BackToGameButton.Get()) back_ = b->onClick.Listen([this] { BackToGame(); });
  if (engine::Text* t = messageText.Get()) t->gameObject()->SetActive(false);
}

void GamePlayMiniGameGUI::BackToGame() {
  Close();
  if (LoadingGUIR* overlay = LoadingGUIR::Ins()) overlay->LoadSceneBehindCurtain(SceneNamesR::World);
}

void GamePlayMiniGameGUI::SetBackEnabled(bool on) {
  if (engine::Button* b = BackToGameButton.Get(); b && b->interactable() != on) b->SetInteractable(on);
}

void GamePlayMiniGameGUI::ShowMessage(const std::string& text) {
  if (engine::Text* t = messageText.Get()) {
    t->SetText(text);
    t->gameObject()->SetActive(true);
  }
}
