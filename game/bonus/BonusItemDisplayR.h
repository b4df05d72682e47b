#pragma once
// BonusItemDisplayR: the play screen's timer of one running bonus type — its icon, a fill that
// empties and the time left, counting down; it hands itself back when the bonus ends.
#include <functional>
#include <memory>

#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "foundation/common/RecylableObject.h"

namespace engine {
class Text;
class UIImage;
}  // namespace engine
class BonusItemDataR;

class BonusItemDisplayR : public KeloExtension::RecylableObject {
 public:
  using FinishAction = std::function<void(BonusItemDisplayR*)>;

  // Shows `data` from its saved time left: the fill starts at TimeRemain / TimeBonus and empties
  // over TimeRemain seconds, the text counts the rounded-up seconds down; at the end `finish`
  // hears of it and the display goes back to the pool.
  void SetUp(BonusItemDataR* data, FinishAction finish);
  BonusItemDataR* CurrentData() const { return currentData_.get(); }
  // The seconds the text shows for `secondsLeft`: whole seconds, rounded up.
  static int ShownSeconds(float secondsLeft);

  void VisitFields(engine::FieldVisitor& v) override;

  engine::Ref<engine::Text> timeText;
  engine::Ref<engine::UIImage> progressImage, iconImage;

 protected:
  void OnDestroy() override;

 private:
  void StopTweens();

  std::shared_ptr<BonusItemDataR> currentData_;
  engine::Tween fillTween_, timeTween_;
};
