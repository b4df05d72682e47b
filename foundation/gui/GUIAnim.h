#pragma once
// GUIAnim: plays a screen's show or hide animation over all its animated graphics and says when
// the last one has finished.
#include <functional>
#include <memory>
#include <vector>

#include "foundation/gui/GraphicAnim.h"

namespace engine {
class CanvasGroup;
}

namespace KeloExtension::GUI {

class GUIAnim : public engine::Component {
 public:
  void VisitFields(engine::FieldVisitor& v) override;
  // A later call cancels the earlier one's finish: its tweens are killed without completing.
  void PlayAnim(GraphicState state, std::function<void()> finish);

  bool dontNeedCloseAnim = false;
  bool disableInteractionWhenAnimating = true;
  std::vector<BaseGraphicAnim*> anims;
  engine::Ref<engine::CanvasGroup> group;

 protected:
  void Awake() override;

 private:
  void SetInteractable(bool on);
  std::shared_ptr<int> countdown_;  // one per PlayAnim; a stale step sees a replaced one
};

}  // namespace KeloExtension::GUI
