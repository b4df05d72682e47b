/*
 * Maps page numbers to normalized scroll positions, with page i of n at i / (n - 1), and eases the
 * view between them. Releases and buttons both end in LerpToPage, which sets the target and
 * updates icons, label and buttons at once; Update then moves the view over the following frames.
 * Timing is unscaled, so paging works while game time is stopped.
 */
#include "foundation/ui/ScrollSnapRect.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"

namespace KeloExtension::UI {

ENGINE_COMPONENT(ScrollSnapRect);

void ScrollSnapRect::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "startingPage", startingPage);
  engine::Field(v, "fastSwipeThresholdTime", fastSwipeThresholdTime);
  engine::Field(v, "fastSwipeThresholdDistance", fastSwipeThresholdDistance);
  engine::Field(v, "decelerationRate", decelerationRate);
  engine::Field(v, "prevButton", prevButton);
  engine::Field(v, "nextButton", nextButton);
  engine::Field(v, "pageSelectionIcons", pageSelectionIcons);
  engine::Field(v, "selectedPage", selectedPage);
  engine::Field(v, "unselectedPage", unselectedPage);
  engine::Field(v, "pageText", pageText);
}

engine::ScrollRect* ScrollSnapRect::Scroll() {
  if (!scroll_) scroll_ = GetComponent<engine::ScrollRect>();
  return scroll_.Get();
}

// Pages run along the scroll view's one free axis; a view free both ways pages horizontally.
int ScrollSnapRect::Axis() {
  engine::ScrollRect* s = Scroll();
  return s && !s->horizontal && s->vertical ? 1 : 0;
}

// Being const, it reads scroll_ without the lookup in Scroll(), so it gives 0 until a call of
// Scroll() has filled that reference. Start makes one first.
int ScrollSnapRect::PageCount() const {
  const engine::ScrollRect* s = scroll_.Get();
  return s && s->content ? static_cast<int>(s->content->transform()->ChildCount()) : 0;
}

float ScrollSnapRect::Normalized() {
  engine::ScrollRect* s = Scroll();
  if (!s) return 0;
  return Axis() == 0 ? s->HorizontalNormalizedPosition() : s->VerticalNormalizedPosition();
}

void ScrollSnapRect::SetNormalized(float v) {
  engine::ScrollRect* s = Scroll();
  if (!s) return;
  if (Axis() == 0) s->SetHorizontalNormalizedPosition(v);
  else s->SetVerticalNormalizedPosition(v);
}

void ScrollSnapRect::Start() {
  if (!Scroll()) return;
  if (prevButton) buttons_ += prevButton->onClick.Listen([this] { PreviousScreen(); });
  if (nextButton) buttons_ += nextButton->onClick.Listen([this] { NextScreen(); });
  const int n = PageCount();
  // std::clamp needs its low bound no higher than its high one, so a view without pages is handled
  // apart.
  currentPage_ = n > 0 ? std::clamp(startingPage, 0, n - 1) : 0;
  SetPage(currentPage_);  // shows the starting page; only a change is announced
  if (n > 1) SetNormalized(static_cast<float>(currentPage_) / (n - 1));
}

// With 5 pages, a slow release at 0.3 gives 0.3 * 4 = 1.2, so page 1. A swipe of -150 pixels in
// 0.2 seconds from page 1 gives page 2 instead. Quick swipes count from the current page, not the
// nearest, and the final clamp holds them at the first and last page.
int ScrollSnapRect::PageForRelease(float normalized, float swipe, float seconds) const {
  const int n = PageCount();
  if (n <= 1) return 0;
  int page = static_cast<int>(std::lround(std::clamp(normalized, 0.0f, 1.0f) * (n - 1)));
  if (seconds < fastSwipeThresholdTime && std::abs(swipe) > fastSwipeThresholdDistance)
    page = currentPage_ + (swipe < 0 ? 1 : -1);  // a swipe to the left brings the next page in
  return std::clamp(page, 0, n - 1);
}

void ScrollSnapRect::OnBeginDrag(engine::PointerEventData& e) {
  // Ends any easing under way, or Update would pull the view against the finger.
  lerping_ = false;
  dragStart_ = world().time.unscaledTime;
  dragFrom_ = e.position;
}

void ScrollSnapRect::OnEndDrag(engine::PointerEventData& e) {
  const int axis = Axis();
  const float swipe = e.position[axis] - dragFrom_[axis];
  const float seconds = static_cast<float>(world().time.unscaledTime - dragStart_);
  LerpToPage(PageForRelease(Normalized(), swipe, seconds));
}

void ScrollSnapRect::LerpToPage(int page) {
  const int n = PageCount();
  if (n == 0) return;
  page = std::clamp(page, 0, n - 1);
  lerpTo_ = n > 1 ? static_cast<float>(page) / (n - 1) : 0;
  lerping_ = true;
  // Ends the scroll view's own leftover motion, which would otherwise compete with the easing in
  // Update.
  if (engine::ScrollRect* s = Scroll()) s->StopMovement();
  SetPage(page);
}

// Called when the easing starts, so CurrentPage() is the page being headed for, not one already
// reached. Listeners are told last and find the icons, label and buttons up to date.
void ScrollSnapRect::SetPage(int page) {
  const bool changed = page != currentPage_;
  currentPage_ = page;
  for (size_t i = 0; i < pageSelectionIcons.size(); ++i)
    if (engine::UIImage* icon = pageSelectionIcons[i].Get())
      icon->SetSprite((static_cast<int>(i) == page ? selectedPage : unselectedPage).Shared());
  // Pages are shown from 1: page 0 of 5 reads "1/5", and an empty view reads "1/1".
  if (pageText) pageText->SetText(std::to_string(page + 1) + "/" + std::to_string(std::max(PageCount(), 1)));
  if (prevButton) prevButton->SetInteractable(page > 0);
  if (nextButton) nextButton->SetInteractable(page < PageCount() - 1);
  if (changed) onPageChange(page);
}

void ScrollSnapRect::Update() {
  if (!lerping_) return;
  const float now = Normalized();
  // The share of the remaining way covered this frame: a rate of 10 at 0.02 seconds gives 0.2, so
  // from 0 towards 0.5 the view moves to 0.1. The upper limit of 1 keeps a long frame from
  // overshooting the page.
  const float k = std::clamp(decelerationRate * world().time.unscaledDeltaTime, 0.0f, 1.0f);
  const float next = now + (lerpTo_ - now) * k;
  // Close enough in pixels of travel: the view settles exactly on its page.
  if (std::abs(next - lerpTo_) < 0.001f) {
    // Each step covers only a share of what is left, so without this jump the easing would linger
    // just short of its target.
    SetNormalized(lerpTo_);
    lerping_ = false;
    return;
  }
  SetNormalized(next);
}

}  // namespace KeloExtension::UI
