/*
 * Registers both record types and lists the record's own fields after those of BaseData. The
 * completed flag lives in Prefs under the constant prefix followed by ID.
 */
#include "game/tutorial/InstructionData.h"

#include "engine/prefs/Prefs.h"
#include "engine/resources/DataAsset.h"

ENGINE_DATA_ASSET(InstructionData);
ENGINE_DATA_ASSET(ListInstructionData);

void InstructionData::VisitFields(engine::FieldVisitor& v) {
  BaseData::VisitFields(v);
  engine::Field(v, "Conversation", Conversation);
  engine::Field(v, "ClickTutorial", ClickTutorial);
}

// A key never written reads as 0, so not completed.
bool InstructionData::IsCompleted() const { return engine::Prefs::GetInt(IS_COMPLETE_UI_TUTORIAL + ID, 0) == 1; }
void InstructionData::SetIsCompleted(bool value) const { engine::Prefs::SetInt(IS_COMPLETE_UI_TUTORIAL + ID, value ? 1 : 0); }
