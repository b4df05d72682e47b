/*
 * Draws new identifiers digit by digit and checks the form of existing ones; uniqueness rests on
 * chance and is not tested here.
 */
#include "game/flow/DataIdentifierR.h"

#include <random>

#include "engine/core/Registry.h"

ENGINE_COMPONENT(DataIdentifierR);

void DataIdentifierR::VisitFields(engine::FieldVisitor& v) { engine::Field(v, "UniqueID", UniqueID); }

std::string DataIdentifierR::NewGuid() {
  static const char* hex = "0123456789abcdef";
  std::random_device rd;
  std::string s(32, '0');
  // The mask keeps the low four bits, 0 to 15, so 10 gives 'a'.
  for (char& c : s) c = hex[rd() & 15];
  return s;
}

bool DataIdentifierR::IsWellFormed(const std::string& id) {
  if (id.size() != 32) return false;
  for (char c : id)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}
