#pragma once
// MarloPublisher: the publisher's settings, among them where the tuning sheet lives. The API key
// is not kept in the game's files: it is read from the environment variable named here.
#include <string>

#include "engine/core/Component.h"

namespace MarloAPI {

class MarloPublisher final : public engine::Component {
 public:
  void VisitFields(engine::FieldVisitor& v) override;

  // The key from the environment; empty (with a warning) when it is not set.
  std::string ApiKey() const;

  std::string sheetName;
  std::string version;
  std::string googleServiceFileID;
  std::string sheetServiceAddress = "https://sheets.googleapis.com";
  std::string sheetID;
  std::string apiKeyVariable = "AQUARIUM_SHEET_API_KEY";
};

}  // namespace MarloAPI
