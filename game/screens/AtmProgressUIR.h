#pragma once
// AtmProgressUIR: a progress bar with the money it pays out ("+{0}").
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/screens/ProgressUIR.h"

class AtmProgressUIR : public ProgressUIR {
 public:
  void SetMoneyReward(int moneyReward);

  void VisitFields(engine::FieldVisitor& v) override;

  engine::Ref<engine::Text> moneyRewardText;
};
