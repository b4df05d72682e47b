#pragma once
// DataIdentifierR: a scene object's stable identifier, the suffix of its per-object save keys.
#include <string>

#include "engine/core/Component.h"

class DataIdentifierR : public engine::Component {
 public:
  void VisitFields(engine::FieldVisitor& v) override;
  // 32 lowercase hexadecimal digits, the form content tools write into new identifiers.
  static std::string NewGuid();
  static bool IsWellFormed(const std::string& id);

  std::string UniqueID;
};
