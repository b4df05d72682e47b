#pragma once
// GUIController: the screen singleton — screens and popups by name, created from their templates
// on first use and kept.
#include <map>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "foundation/common/Singleton.h"
#include "foundation/gui/BaseGUI.h"

namespace engine {
class Camera;
}

namespace KeloExtension::GUI {

struct GuiNames {
  static inline const std::string Rate = "RateGUI";
};

class GUIController : public Singleton<GUIController> {
 public:
  void VisitFields(engine::FieldVisitor& v) override;

  void ShowGUI(const std::string& guiName, const GuiParams& pars);
  void ShowGUI(const std::string& guiName);
  void HideGUI(const std::string& guiName);
  // The screen of that name, created (and set up) on first use; null when no template exists.
  BaseGUI* GetGUI(const std::string& guiName);
  void HideAllGUI();
  void OnChangeScene();
  // The open popup shown last (through ShowGUI, else any open one), or null.
  BasePopupGUI* TopPopup();
  // Esc: closes the top popup the way its close button does. True when a popup was open, closed
  // or not: one without a close button waits for its answer and keeps the key.
  bool CloseTopPopup();

  bool showLog = false;
  std::string UIPath = "GUI/";
  std::map<std::string, engine::Ref<BaseGUI>> instantiatedGUIs;
  engine::Ref<engine::Camera> mainCamera;

 protected:
  void SetUp() override;

 private:
  void Open(const std::string& guiName, const GuiParams* pars);
  void LogInfor(const std::string& text) const;
  void LogError(const std::string& text) const;

  std::vector<std::string> shownOrder_;  // names shown through ShowGUI, last shown last
};

}  // namespace KeloExtension::GUI
