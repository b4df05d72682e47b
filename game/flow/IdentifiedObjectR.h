#pragma once
// IdentifiedObjectR: base of components whose save keys use their object's identifier.
#include <string>

#include "engine/core/Component.h"
#include "game/flow/DataIdentifierR.h"

class IdentifiedObjectR : public engine::Component {
 public:
  void VisitFields(engine::FieldVisitor& v) override { engine::Field(v, "identifier", identifier); }
  // The identifier set in the editor, else the one on this object (found once and kept).
  DataIdentifierR* Identifier();
  // UniqueID, or empty when the object has no identifier.
  std::string UniqueID();

  engine::Ref<DataIdentifierR> identifier;
};
