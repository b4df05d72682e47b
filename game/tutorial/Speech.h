#pragma once
// Speech: the speech bubble of a screen tutorial. It types each line character by character; a
// tap while typing shows the whole line, a tap after it (or maxTimeWait seconds) goes on; after
// the last line it calls its finish callback once and hides the bubble.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

class Speech : public engine::Component {
 public:
  void VisitFields(engine::FieldVisitor& v) override;

  void StartConversation(std::vector<std::string> lines, std::function<void()> finish);
  void NextSpeech();
  void OnClick();
  void FinishConversation();
  // "a_b" is shown as "a" over "b".
  static std::string WithLineBreaks(std::string line);

  bool IsTexting() const { return isTexting; }
  bool IsTalking() const { return talking_; }
  int ConversationIndex() const { return conversationIndex; }

  engine::Ref<engine::Button> mainButton;
  engine::Ref<engine::Text> speechText;
  engine::Ref<engine::GameObject> bubble;  // what is shown and hidden; this object when not set
  float timeDoText = 0.04f;  // seconds per character
  float maxTimeWait = 1;

 protected:
  void Awake() override;
  void Update() override;

 private:
  engine::GameObject* Bubble();
  double Now() const;

  std::vector<std::string> conversationContents;
  int conversationIndex = -1;
  std::function<void()> onFinishConversation;
  engine::Tween textingTween;
  bool isTexting = false;
  bool talking_ = false;  // between StartConversation and FinishConversation
  double timeFinish = 0;
  engine::Subscription clickSub_;
};
