/*
 * Steps through a list of lines, typing each with a tween and then waiting for a tap or for
 * maxTimeWait. NextSpeech is the one way forward, called by StartConversation, OnClick and Update;
 * past the last line it ends the conversation. talking_ gates all three steps, while isTexting and
 * timeFinish tell typing from waiting. Time is unscaled, so a paused game does not stop the
 * bubble.
 */
#include "game/tutorial/Speech.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

ENGINE_COMPONENT(Speech);

void Speech::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "mainButton", mainButton);
  engine::Field(v, "speechText", speechText);
  engine::Field(v, "bubble", bubble);
  engine::Field(v, "timeDoText", timeDoText);
  engine::Field(v, "maxTimeWait", maxTimeWait);
}

void Speech::Awake() {
  if (engine::Button* b = mainButton.Get()) clickSub_ = b->onClick.Listen(this, &Speech::OnClick);
}

engine::GameObject* Speech::Bubble() { return bubble ? bubble.Get() : gameObject(); }
double Speech::Now() const { return world().time.unscaledTime; }

std::string Speech::WithLineBreaks(std::string line) {
  for (char& c : line)
    if (c == '_') c = '\n';
  return line;
}

void Speech::StartConversation(std::vector<std::string> lines, std::function<void()> finish) {
  conversationContents = std::move(lines);
  conversationIndex = -1;
  onFinishConversation = std::move(finish);
  talking_ = true;
  gameObject()->SetActive(true);
  Bubble()->SetActive(true);
  NextSpeech();
}

void Speech::NextSpeech() {
  if (!talking_) return;
  ++conversationIndex;
  if (conversationIndex >= static_cast<int>(conversationContents.size())) {
    FinishConversation();
    return;
  }
  const std::string line = WithLineBreaks(conversationContents[static_cast<size_t>(conversationIndex)]);
  isTexting = true;
  textingTween.Kill();
  engine::Text* text = speechText.Get();
  if (!text) {
    // With no label the line counts as already typed, so the timed wait still carries the
    // conversation to its end.
    isTexting = false;
    timeFinish = Now();
    return;
  }
  text->SetText("");
  // At 0.04 seconds each, a line of 25 takes 1 second; size() counts bytes, so multi-byte
  // characters lengthen it.
  const float duration = timeDoText * static_cast<float>(line.size());
  engine::Ref<engine::Text> label(text);
  textingTween = engine::Tweens::Typewriter(
                     [label](const std::string& s) {
                       if (engine::Text* t = label.Get()) t->SetText(s);
                     },
                     line, duration, true)
                     .SetEase(engine::Ease::Linear)
                     .SetUpdate(true)
                     .SetLink(this)
                     .OnComplete([this] {
                       isTexting = false;
                       timeFinish = Now();
                     });
}

void Speech::Update() {
  // Only a conversation in progress advances: after its end the callback is not called again,
  // however long this component stays active.
  if (talking_ && !isTexting && Now() > timeFinish + maxTimeWait) NextSpeech();
}

void Speech::OnClick() {
  if (!talking_) return;
  if (isTexting) {
    // The tween is killed before the full line is set, or its next step would write a partial line
    // over it. The state that its completion would set is then set by hand.
    textingTween.Kill();
    const size_t i = static_cast<size_t>(conversationIndex);
    if (engine::Text* t = speechText.Get(); t && i < conversationContents.size()) t->SetText(WithLineBreaks(conversationContents[i]));
    isTexting = false;
    timeFinish = Now();
    return;
  }
  NextSpeech();
}

void Speech::FinishConversation() {
  talking_ = false;
  isTexting = false;
  textingTween.Kill();
  // The callback is moved out and talking_ is already false before the call, so it may start
  // another conversation, whose own callback is then not cleared.
  std::function<void()> finish = std::move(onFinishConversation);
  onFinishConversation = nullptr;
  if (finish) finish();
  // The callback may have started the next conversation.
  if (!talking_) Bubble()->SetActive(false);
}
