#pragma once
// LoadingGUIR: the full-screen boot overlay with its fill bar. It runs the boot sequence and
// covers every scene change it is asked to make.
#include <functional>
#include <string>
#include <vector>

#include "engine/routine/Routine.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UIImage.h"
#include "foundation/common/Singleton.h"

class LoadingGUIR : public KeloExtension::Singleton<LoadingGUIR> {
 public:
  void VisitFields(engine::FieldVisitor& v) override;

  void LoadGame();
  void LoadScene(const std::string& sceneName, std::function<void()> finish = {});
  // LoadScene once the transition curtain has covered the screen (at once where there is none),
  // so that leaving a scene fades instead of cutting to the overlay.
  void LoadSceneBehindCurtain(const std::string& sceneName, std::function<void()> finish = {});
  void Show();
  void Hide();
  bool IsLoaded() const { return isLoaded; }

  std::vector<engine::Ref<engine::Graphic>> graphics;
  engine::Ref<engine::UIImage> loadingImage;
  float minLoadTime = 2.0f;
  bool isLoaded = false;

  static constexpr float FadeTime = 0.5f;
  static constexpr float SettleTime = 1.0f;

 protected:
  void Start() override;

 private:
  engine::Routine IELoadGame();
  engine::Routine IELoadScene(std::string sceneName, std::function<void()> finish);
  engine::Routine IEWaitHide();
};
