#include "minigame/Hack.h"

#include <charconv>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "foundation/gui/GUIController.h"
#include "game/flow/Constants.h"
#include "minigame/MinigameManager.h"
#include "minigame/ReadLevelData.h"

ENGINE_COMPONENT(Hack);

namespace {
const engine::LogChannel kLog("[Hack] ");
}

void Hack::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "LevelInput", LevelInput);
  engine::Field(v, "Manager", Manager);
  engine::Field(v, "UpdateLevelButton", UpdateLevelButton);
  engine::Field(v, "ReadLevelData", readLevelData);
  engine::Field(v, "WinButton", WinButton);
}

void Hack::Start() {
  if (engine::Button* b = WinButton.Get()) win_ = b->onClick.Listen([this] { OpenWin(); });
  if (engine::Button* b = UpdateLevelButton.Get()) update_ = b->onClick.Listen([this] { ReloadLevel(); });
  // Read once the edit ends, so a slip is reported while the player still looks at the box.
  if (engine::InputField* f = LevelInput.Get())
    edited_ = f->onEndEdit.Listen([this](const std::string&) { (void)GetInputFieldValue(); });
}

std::optional<int> Hack::GetInputFieldValue() const {
  const engine::InputField* field = LevelInput.Get();
  if (!field) {
    kLog.Warning("'" + gameObject()->Path() + "' has no LevelInput");
    return std::nullopt;
  }
  const std::string& text = field->text();
  // Spaces around the number are a slip of the thumb, not a different number.
  const size_t first = text.find_first_not_of(' ');
  const size_t last = text.find_last_not_of(' ');
  const char* begin = text.data() + (first == std::string::npos ? text.size() : first);
  const char* end = text.data() + (last == std::string::npos ? text.size() : last + 1);
  int value = 0;
  const auto [at, ec] = std::from_chars(begin, end, value);
  if (begin == end || ec != std::errc() || at != end) {
    kLog.Warning("LevelInput: '" + text + "' is not a whole number");
    return std::nullopt;
  }
  return value;
}

void Hack::OpenWin() {
  if (auto* gui = KeloExtension::GUI::GUIController::Ins()) gui->ShowGUI(GuiNameR::WinMiniGame);
}

void Hack::ReloadLevel() {
  kLog.Info("reload " + SceneNamesR::PipeMiniGame);
  engine::SceneManager::Of(engine::World::Get()).LoadScene(SceneNamesR::PipeMiniGame);
}
