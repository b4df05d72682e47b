#include "game/player/FisherManR.h"

#include "engine/core/Log.h"
#include "game/flow/AquariumManagerR.h"
#include "game/flow/CameraControllerR.h"

void FisherManR::Awake() {
  GetNecessaryComponents();
  Init();
  RegisterEvents();
}

void FisherManR::Init() {
  // The catcher arrives with the catching feature; until then there is nothing to fill.
  if (maxObject) maxObject->SetActive(false);
}

void FisherManR::Active(bool value, bool withEffect) {
  (void)withEffect;  // the smoke effect comes with the pooled effects
  IsActiving = value;
  if (value) RefocusCamera();
}

void FisherManR::RefocusCamera() {
  if (CameraControllerR* cam = CameraControllerR::Ins())
    cam->SetCameraFollow(activeCFT ? activeCFT.Get() : transform(), true);
  OnRefocus(transform());
  if (AquariumManagerR* map = AquariumManagerR::Ins()) map->SetFocusingFisherMan(this);
  engine::Log::Info("Refocus camera");
}

void FisherManR::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "maxObject", maxObject);
  engine::Field(v, "activeCFT", activeCFT);
  engine::Field(v, "collectPosition", collectPosition);
}
