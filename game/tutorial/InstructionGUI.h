#pragma once
// InstructionGUI: plays one screen tutorial — its speech, then its tap steps, then marks it
// completed and shows the curtain for timeChangeTutorial real seconds. One at a time: while one
// plays, asking again (for the same record or another) is refused.
#include <functional>
#include <memory>

#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "foundation/common/Singleton.h"
#include "game/tutorial/InstructionData.h"

class ClickTutorial;
class Speech;

class InstructionGUI : public KeloExtension::Singleton<InstructionGUI> {
 public:
  void VisitFields(engine::FieldVisitor& v) override;
  // False, with nothing changed, while a tutorial is playing or when there is no record.
  bool ShowTutorial(std::shared_ptr<InstructionData> tutorial, std::function<void()> finish);
  bool IsShowing() const { return isShowing_; }
  const InstructionData* Playing() const { return playing_.get(); }

  engine::Ref<Speech> speech;
  engine::Ref<ClickTutorial> clickTutorial;
  engine::Ref<engine::GameObject> curtain;
  float timeChangeTutorial = 1;

 protected:
  void Start() override;

 private:
  void OnSpeechDone();
  engine::Routine IEFinish();

  std::shared_ptr<InstructionData> playing_;
  std::function<void()> finish_;
  bool isShowing_ = false;
};
