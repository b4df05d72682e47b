#pragma once
// ScrollSnapRect: turns a scroll view into pages (one per child of its content). On release it
// eases to a page: the nearest one, or the next one in the swipe's direction for a short, quick
// swipe; buttons step a page and icons and a label show where the view is.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/resources/Sprite.h"
#include "engine/ui/EventInterfaces.h"

namespace engine {
class Button;
class ScrollRect;
class Text;
class UIImage;
}  // namespace engine

namespace KeloExtension::UI {

class ScrollSnapRect : public engine::Component, public engine::IBeginDragHandler, public engine::IEndDragHandler {
 public:
  void VisitFields(engine::FieldVisitor& v) override;
  void OnBeginDrag(engine::PointerEventData& e) override;
  void OnEndDrag(engine::PointerEventData& e) override;
  // Eases to that page (clamped to the pages there are).
  void LerpToPage(int page);
  void NextScreen() { LerpToPage(currentPage_ + 1); }
  void PreviousScreen() { LerpToPage(currentPage_ - 1); }
  int CurrentPage() const { return currentPage_; }
  int PageCount() const;
  bool IsLerping() const { return lerping_; }
  // The page a release lands on, from where the view is and the swipe (pixels along the pages'
  // axis, positive to the right or up, and seconds).
  int PageForRelease(float normalized, float swipe, float seconds) const;

  int startingPage = 0;
  float fastSwipeThresholdTime = 0.3f;
  float fastSwipeThresholdDistance = 100;
  float decelerationRate = 10;
  engine::Ref<engine::Button> prevButton;
  engine::Ref<engine::Button> nextButton;
  std::vector<engine::Ref<engine::UIImage>> pageSelectionIcons;
  engine::AssetRef<engine::Sprite> selectedPage;
  engine::AssetRef<engine::Sprite> unselectedPage;
  engine::Ref<engine::Text> pageText;
  engine::Event<int> onPageChange;

 protected:
  void Start() override;
  void Update() override;

 private:
  engine::ScrollRect* Scroll();
  int Axis();
  float Normalized();
  void SetNormalized(float v);
  void SetPage(int page);
  engine::Ref<engine::ScrollRect> scroll_;
  int currentPage_ = 0;
  bool lerping_ = false;
  float lerpTo_ = 0;
  double dragStart_ = 0;
  engine::Vector2 dragFrom_{0, 0};
  engine::SubscriptionSet buttons_;
};

}  // namespace KeloExtension::UI
