/*
 * Runs one record at a time through a chain of callbacks: ShowTutorial starts the speech, the
 * speech's end starts the tap steps, and their end starts the IEFinish routine. A missing speech
 * or tap guide is skipped and the chain goes straight on. isShowing_ stays true from ShowTutorial
 * until the curtain is hidden again, and playing_ keeps the record alive for that time.
 */
#include "game/tutorial/InstructionGUI.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/routine/RoutineSystem.h"
#include "game/tutorial/ClickTutorial.h"
#include "game/tutorial/Speech.h"

ENGINE_COMPONENT(InstructionGUI);

namespace {
void SetShown(engine::GameObject* g, bool on) {
  if (g && g->ActiveSelf() != on) g->SetActive(on);
}
engine::GameObject* ObjectOf(engine::Component* c) { return c ? c->gameObject() : nullptr; }
}  // namespace

void InstructionGUI::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "speech", speech);
  engine::Field(v, "clickTutorial", clickTutorial);
  engine::Field(v, "curtain", curtain);
  engine::Field(v, "timeChangeTutorial", timeChangeTutorial);
}

void InstructionGUI::Start() {
  // ShowTutorial may have run before Start; hiding these two then would blank the tutorial already
  // playing.
  if (!isShowing_) {
    SetShown(ObjectOf(speech.Get()), false);
    SetShown(ObjectOf(clickTutorial.Get()), false);
  }
  SetShown(curtain.Get(), false);
}

bool InstructionGUI::ShowTutorial(std::shared_ptr<InstructionData> tutorial, std::function<void()> finish) {
  if (!tutorial) return false;
  if (isShowing_) {
    engine::Log::Info("[InstructionGUI] '" + tutorial->ID + "' waits: '" + (playing_ ? playing_->ID : "") + "' is playing");
    return false;
  }
  isShowing_ = true;
  playing_ = std::move(tutorial);
  finish_ = std::move(finish);
  SetShown(curtain.Get(), false);
  // The tap guide waits for the speech, even when this is asked before the screen's first frame.
  SetShown(ObjectOf(clickTutorial.Get()), false);
  if (Speech* s = speech.Get()) s->StartConversation(playing_->Conversation, [this] { OnSpeechDone(); });
  else OnSpeechDone();
  return true;
}

void InstructionGUI::OnSpeechDone() {
  if (ClickTutorial* c = clickTutorial.Get())
    c->StartNewClickTutorial(playing_->ClickTutorial, [this] { engine::StartRoutine(this, IEFinish()); });
  else
    engine::StartRoutine(this, IEFinish());
}

engine::Routine InstructionGUI::IEFinish() {
  if (playing_) playing_->CompleteTutorial();
  SetShown(curtain.Get(), true);
  co_await engine::RealSeconds{timeChangeTutorial};
  SetShown(curtain.Get(), false);
  // The state is cleared and the callback moved to a local before it is called, so the callback
  // can itself call ShowTutorial without being refused or having its new finish_ wiped.
  isShowing_ = false;
  playing_.reset();
  std::function<void()> finish = std::move(finish_);
  finish_ = nullptr;
  if (finish) finish();
}
