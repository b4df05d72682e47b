#pragma once
// RateGUI: the five-star rating popup. Satisfied players (minStar and up) are sent to the app's
// store page; everyone else just sees the popup close.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/resources/Sprite.h"
#include "engine/routine/Routine.h"
#include "foundation/gui/BaseGUI.h"

namespace engine {
class Button;
class UIImage;
}  // namespace engine

namespace KeloExtension::GUI {

class RateStar : public engine::Component {
 public:
  void VisitFields(engine::FieldVisitor& v) override;
  void Click() { OnSelect(star); }
  void SetStar(int number) { star = number; }
  void SetSprite(const engine::AssetRef<engine::Sprite>& sprite);

  engine::Ref<engine::UIImage> starImage;
  engine::Ref<engine::Button> getButton;
  int star = 0;  // 1-based, left to right
  engine::Event<int> OnSelect;

 protected:
  void Start() override;

 private:
  engine::Subscription click_;
};

class RateGUI : public BasePopupGUI {
 public:
  void VisitFields(engine::FieldVisitor& v) override;
  // The first parameter, when it is a std::function<void()>, is called as the popup closes.
  void Open(const GuiParams* initParams) override;
  void Close() override;
  void OnSelect(int star);
  // The store page of a package; empty for an identifier that is not a plain package name.
  static std::string StorePageUrl(std::string_view storeAddress, std::string_view packageIdentifier);

  float timeDelayClose = 0.5f;
  int minStar = 4;
  engine::AssetRef<engine::Sprite> activeSprite;
  engine::AssetRef<engine::Sprite> deactiveSprite;
  std::vector<engine::Ref<RateStar>> stars;
  std::string storeAddress = "https://play.google.com";
  std::string packageIdentifier;
  bool rated = false;
  std::function<void()> OnClose;
  // How the store page is opened: the system browser unless a test or a host says otherwise.
  std::function<bool(std::string_view url)> openUrl;

 protected:
  void SetUp() override;

 private:
  void ShowStars(int lit);
  engine::Routine IECloseLater(int star);
  engine::RoutineHandle closing_;
  engine::SubscriptionSet starSubscriptions_;
};

}  // namespace KeloExtension::GUI
