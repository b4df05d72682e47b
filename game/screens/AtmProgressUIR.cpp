/*
 * Adds a payout label to the progress bar: SetMoneyReward(50) shows "+50", and without a label it
 * does nothing.
 */
#include "game/screens/AtmProgressUIR.h"

#include <string>

#include "engine/core/Registry.h"

ENGINE_COMPONENT(AtmProgressUIR);

void AtmProgressUIR::VisitFields(engine::FieldVisitor& v) {
  ProgressUIR::VisitFields(v);
  engine::Field(v, "moneyRewardText", moneyRewardText);
}

void AtmProgressUIR::SetMoneyReward(int moneyReward) {
  if (moneyRewardText) moneyRewardText->SetText("+" + std::to_string(moneyReward));
}
