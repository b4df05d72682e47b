#pragma once
// GUIAnim: plays a screen's show or hide animation over all its animated graphics and says when
// the last one has finished.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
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
  // Gathers the animated graphics of this object and of its active descendants, once. Awake does
  // it; the screen does it at creation when its template is saved inactive (no Awake then).
  void CollectAnims();

  bool dontNeedCloseAnim = false;
  bool disableInteractionWhenAnimating = true;
  std::vector<engine::Ref<BaseGraphicAnim>> anims;
  engine::Ref<engine::CanvasGroup> group;

 protected:
  void Awake() override { CollectAnims(); }

 private:
  void SetInteractable(bool on);
  void CancelRunning();
  std::shared_ptr<int> countdown_;  // the running call's; a step of a replaced call finds another
  bool collected_ = false;
};

}  // namespace KeloExtension::GUI
