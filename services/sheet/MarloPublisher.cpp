/*
 * Exposes the publisher's settings to the engine as named fields and looks up the sheet API key in
 * the environment on each request.
 */
#include "services/sheet/MarloPublisher.h"

#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/core/Registry.h"

ENGINE_COMPONENT_NAMED(MarloAPI::MarloPublisher, "MarloPublisher");

namespace MarloAPI {

void MarloPublisher::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "sheetName", sheetName);
  engine::Field(v, "version", version);
  engine::Field(v, "googleServiceFileID", googleServiceFileID);
  engine::Field(v, "sheetServiceAddress", sheetServiceAddress);
  engine::Field(v, "sheetID", sheetID);
  engine::Field(v, "apiKeyVariable", apiKeyVariable);
}

std::string MarloPublisher::ApiKey() const {
  const char* key = apiKeyVariable.empty() ? nullptr : std::getenv(apiKeyVariable.c_str());
  // A variable that is set but empty counts as missing, like an empty variable name, so both lead
  // to the warning and an empty key.
  if (key && *key) return key;
  engine::Log::Warning("[MarloPublisher] no sheet API key: set " + apiKeyVariable);
  return {};
}

}  // namespace MarloAPI
