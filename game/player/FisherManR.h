#pragma once
// FisherManR: a catching character (the player, the boat's driver): what the map manager centres
// creature activity on.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

class MarinerDataR;

class FisherManR : public engine::Component {
 public:
  engine::Ref<engine::GameObject> maxObject;
  engine::Ref<engine::Transform> activeCFT;
  engine::Ref<engine::Transform> collectPosition;
  bool IsActiving = false;

  static inline engine::Event<engine::Transform*> OnRefocus;

  // Adds collectibles (pearls, pipe pieces...) to what the character carries.
  virtual void Collect(MarinerDataR* data, int quantity) {
    (void)data;
    (void)quantity;
  }
  virtual void Active(bool value, bool withEffect);
  // The camera follows activeCFT, blending to the next virtual camera.
  void RefocusCamera();

  void VisitFields(engine::FieldVisitor& v) override;

 protected:
  virtual void GetNecessaryComponents() {}
  virtual void Init();
  virtual void RegisterEvents() {}
  virtual void UnregisterEvents() {}

  void Awake() override;
  void OnDestroy() override { UnregisterEvents(); }
};
