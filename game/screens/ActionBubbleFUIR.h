#pragma once
// ActionBubbleFUIR: a tappable bubble over a world object (the repair bubble of a broken tank);
// a tap runs the action it was given once.
#include <functional>
#include <memory>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/resources/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIImage.h"
#include "foundation/follow/TransformFollowerUI.h"

class ActionBubbleFUIR : public KeloExtension::UI::TransformFollowerUI {
 public:
  using Action = std::function<void()>;

  void SetIcon(std::shared_ptr<engine::Sprite> icon);
  void Show(Action callback);
  // Runs the action, if any, and forgets it: a bubble acts once per action given.
  void OnClickMainButton();
  engine::Button* MainButton() const { return mainButton.Get(); }

  void VisitFields(engine::FieldVisitor& v) override;

  engine::Ref<engine::UIImage> actionIconImage;
  Action clickCallback;  // may also be set directly

 protected:
  void SetUp() override;

 private:
  engine::Ref<engine::Button> mainButton;
  engine::Subscription clickSub_;
};
