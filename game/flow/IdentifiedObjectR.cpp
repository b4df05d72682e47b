/*
 * Resolves the save-key identifier on first use; a lookup that finds nothing is tried again on the
 * next call.
 */
#include "game/flow/IdentifiedObjectR.h"

#include "engine/core/GameObject.h"

DataIdentifierR* IdentifiedObjectR::Identifier() {
  if (!identifier) identifier = GetComponent<DataIdentifierR>();
  return identifier.Get();
}

std::string IdentifiedObjectR::UniqueID() {
  DataIdentifierR* id = Identifier();
  return id ? id->UniqueID : std::string();
}
