/*
 * Shows or hides one end's water jet and works out from the connector's local position which side
 * of its piece it sits on.
 */
#include "minigame/PipeConnect.h"

#include "engine/core/Registry.h"
#include "engine/core/Transform.h"

ENGINE_COMPONENT(PipeConnect);

void PipeConnect::VisitFields(engine::FieldVisitor& v) { engine::Field(v, "waterVFX", waterVFX); }

bool PipeConnect::IsEnableWaterVfx() const { return waterVFX && waterVFX->ActiveSelf(); }

void PipeConnect::SetActiveWaterVfx(bool on) {
  // A jet already in the wanted state is left alone, so repeated calls cause no needless
  // SetActive.
  if (waterVFX && waterVFX->ActiveSelf() != on) waterVFX->SetActive(on);
}

std::optional<Side> PipeConnect::LocalSide() const { return PipeGrid::SideOf(transform()->LocalPosition()); }
