/*
 * Shows one bonus running out, as a shrinking fill and a text. SetUp reads the saved time once,
 * and from then on two linear tweens of that length drive the picture, apart from the countdown
 * that ends the bonus itself. One of them, the fill if there is one, reports to the finish
 * callback and recycles the display.
 */
#include "game/bonus/BonusItemDisplayR.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Registry.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/bonus/BonusItemDataR.h"
#include "game/profile/DateTimeExtension.h"

ENGINE_COMPONENT(BonusItemDisplayR);

void BonusItemDisplayR::VisitFields(engine::FieldVisitor& v) {
  RecylableObject::VisitFields(v);
  engine::Field(v, "timeText", timeText);
  engine::Field(v, "progressImage", progressImage);
  engine::Field(v, "iconImage", iconImage);
}

int BonusItemDisplayR::ShownSeconds(float secondsLeft) {
  // Written as a negated test so NaN gives 0 as well as negatives. Above that, 0.2 shows 1, and
  // the cap keeps the cast within int.
  if (!(secondsLeft > 0)) return 0;
  return static_cast<int>(std::min(std::ceil(secondsLeft), 1e9f));
}

void BonusItemDisplayR::SetUp(BonusItemDataR* data, FinishAction finish) {
  // A display can be set up again while its last tweens run; left alive, they would go on writing
  // here and could recycle it early.
  StopTweens();
  currentData_ = SharedRecord(data);
  if (!data) return;
  const float left = std::max(0.0f, data->TimeRemain());
  // 30 seconds left of 60 start the fill at 0.5; a TimeBonus of 0 gives an empty fill instead of a
  // division by zero.
  const float fill = data->TimeBonus > 0 ? std::clamp(left / data->TimeBonus, 0.0f, 1.0f) : 0.0f;
  if (engine::UIImage* icon = iconImage.Get()) icon->SetSprite(data->GetAvatar());
  engine::UIImage* progress = progressImage.Get();
  if (progress) progress->SetFillAmount(fill);
  engine::Text* text = timeText.Get();
  if (text) text->SetText(DateTimeExtension::GetMinuteFormat(ShownSeconds(left)));

  engine::Ref<BonusItemDisplayR> self = this;
  auto done = [self, finish] {
    BonusItemDisplayR* display = self.Get();
    if (!display) return;
    if (finish) finish(display);
    display->Recyle();
  };
  if (progress) {
    fillTween_ = engine::Tweens::Fill(progress, 0.0f, left).SetEase(engine::Ease::Linear).SetLink(this).OnComplete(done);
  }
  engine::Ref<engine::Text> textRef = timeText;
  timeTween_ = engine::Tweens::Value(left, 0.0f, left,
                                     [textRef](float value) {
                                       if (engine::Text* t = textRef.Get())
                                         t->SetText(DateTimeExtension::GetMinuteFormat(ShownSeconds(value)));
                                     })
                   .SetEase(engine::Ease::Linear)
                   .SetLink(this);
  // Without a fill the count is what ends the display.
  if (!progress) timeTween_.OnComplete(done);
}

void BonusItemDisplayR::StopTweens() {
  fillTween_.Kill();
  timeTween_.Kill();
}

void BonusItemDisplayR::OnDestroy() { StopTweens(); }
