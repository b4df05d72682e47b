#pragma once
// InstructionData: one screen tutorial — the lines its speech bubble types ("_" stands for a line
// break) and the spots its dimming overlay highlights one after another, each passed by a tap
// inside the hole. Remembered as completed under its own key.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Reflect.h"
#include "game/profile/BaseData.h"

// Where the hole sits for one step, in the overlay's layout units.
struct ClickTutorialData {
  engine::Vector2 AnchoredPosition{0, 0};
  engine::Vector2 AnchorMin{0.5f, 0.5f};
  engine::Vector2 AnchorMax{0.5f, 0.5f};
  engine::Vector2 SizeDelta{160, 160};

  void VisitFields(engine::FieldVisitor& v) {
    engine::Field(v, "AnchoredPosition", AnchoredPosition);
    engine::Field(v, "AnchorMin", AnchorMin);
    engine::Field(v, "AnchorMax", AnchorMax);
    engine::Field(v, "SizeDelta", SizeDelta);
  }
};

struct ListClickTutorialData {
  std::vector<ClickTutorialData> Steps;

  void VisitFields(engine::FieldVisitor& v) { engine::Field(v, "Steps", Steps); }
};

class InstructionData : public BaseData {
 public:
  static inline const std::string IS_COMPLETE_UI_TUTORIAL = "IS_COMPLETE_UI_TUTORIAL";

  std::vector<std::string> Conversation;
  ListClickTutorialData ClickTutorial;

  void VisitFields(engine::FieldVisitor& v) override;
  bool IsCompleted() const;
  void SetIsCompleted(bool value) const;
  void CompleteTutorial() const { SetIsCompleted(true); }
};

class ListInstructionData : public ListBaseData<InstructionData> {};
