#pragma once
// RandomMaterialR: gives a decorative object's renderer one of its materials at random, so that
// copies of one prop do not all look alike.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/RendererComponent.h"

class RandomMaterialR : public engine::Component {
 public:
  void VisitFields(engine::FieldVisitor& v) override;

  engine::Ref<engine::RendererComponent> mRenderer;
  std::vector<engine::Material> materials;

 protected:
  void Awake() override;
};
